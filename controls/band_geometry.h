// The rubber band's hit codes, its hover test, its grid snapping while resizing and the
// keypad-shaped cursor table the view and the navigator share.
#pragma once

#include "engine/geometry.h"

#include <QCursor>

#include <cstdint>

namespace korimo {

// Which part of the band is under the mouse or being dragged.
enum BandHitCode : int32_t {
    bhNone = 0,
    bhLeft = 0x01,
    bhRight = 0x02,
    bhTop = 0x10,
    bhBottom = 0x20,
    bhInside = 0x80,
};

// Cursor table indexed 0..9 like a numeric keypad around the band.
Qt::CursorShape bandCursorShape(int index);
// The table index shown for a hit code; 0 for codes the table has no place for.
int bandCursorIndex(int32_t hit);

// The hit code of picture point (x, y) over the band, with the given margin in pixels:
// the inside zone first, then the edges within the margin.
int32_t bandHitAt(const Rect &band, int32_t x, int32_t y, int32_t margin);

// Moves the edges named by hit to (x, y), keeping the band's width and height whole
// multiples of the grid measured from the fixed edges. The result may be inverted.
Rect resizeBand(
    const Rect &band, int32_t hit, int32_t x, int32_t y, int32_t xBound, int32_t yBound);

// left <= right and top <= bottom.
Rect normalizedRect(const Rect &r);

} // namespace korimo
