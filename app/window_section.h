// The main window's own place and size on the desktop, kept in the settings file's
// "WINDOW" section so that the layout section keeps exactly its keys. Read before the
// window is first shown, written with the other sections.
#pragma once

#include <QRect>

class QWidget;

namespace korimo {

class ProfileFile;

// Applies the stored size, position and maximised state to a window not yet shown;
// without a "WINDOW" section the window keeps its design size and the desktop places it.
void ReadWindowSection(const ProfileFile &ini, QWidget &window);
// Erases and rewrites "WINDOW" from the window's normal (not maximised) geometry.
void WriteWindowSection(ProfileFile &ini, const QWidget &window);

// A stored frame rectangle moved and shrunk so that it lies within the available area of
// the screen; a rectangle already inside is returned unchanged.
QRect fitWindowRect(const QRect &saved, const QRect &available);

} // namespace korimo
