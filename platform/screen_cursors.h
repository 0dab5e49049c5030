// The screen's table of numbered cursors: the program registers its own cursors under
// fixed numbers (5, 6, 7 for the brush modes) and the views ask for them by number.
#pragma once

#include <QCursor>

namespace korimo {

constexpr int crBrush = 5; // "BRUSH": brush painting
constexpr int crPenMask = 6; // "PENMASK": region brush
constexpr int crBandMask = 7; // "BANDMASK": region rectangle

void registerScreenCursor(int number, const QCursor &cursor);
// The registered cursor, or the arrow for a number never registered.
QCursor screenCursor(int number);
bool isScreenCursorRegistered(int number);

} // namespace korimo
