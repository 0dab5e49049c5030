// What the application as a whole is given before its first window: names, version,
// the Japanese font and the program icon.
#pragma once

class QApplication;

namespace korimo {

// Names and version, for the command line too; callable before any application object.
void setApplicationIdentity();
void setUpApplication(QApplication &app);

} // namespace korimo
