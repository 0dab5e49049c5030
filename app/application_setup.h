// What the application as a whole is given before its first window: names, version,
// the Japanese font and the program icon.
#pragma once

class QApplication;

namespace korimo {

// Names and version, for the command line too; callable before any application object.
void setApplicationIdentity();
void setUpApplication(QApplication &app);
// Qt's own dialog and button texts in Japanese; false when the translations are missing.
bool installJapaneseTranslations(QApplication &app);

} // namespace korimo
