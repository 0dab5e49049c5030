// The program's HTML help in a window of its own, for desktops where no browser is
// registered to open it.
#pragma once

#include <QString>

class QWidget;

namespace korimo {

// True when the desktop names a program for HTML files (xdg-mime); false where it
// cannot tell, since handing the file over would then show nothing.
bool desktopOpensHtml();

// Opens (or raises) the help window on the file; it stays open beside the main window.
// Returns the window, or nullptr when the file cannot be read.
QWidget *showHelpWindow(QWidget *owner, const QString &path);

} // namespace korimo
