// The program's HTML help: where it is found and how it is opened.
#pragma once

#include <QString>

namespace korimo {

// help/index.html beside the executable, in the checkout above a build folder, or in
// <prefix>/share/korimo/help after installation; the installed place when none exists.
QString locateHelpFile(const QString &executableDir);

// Hands the file to the desktop, as a double click in a file manager would; false when
// the desktop reports that it could not.
bool openHelpFile(const QString &path);

} // namespace korimo
