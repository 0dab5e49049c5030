// Small side files beside the settings file that hold one entry a line (the CP code
// history, the background-music list).
#pragma once

#include <QString>
#include <QStringList>

namespace korimo {

// The file's non-empty lines, as UTF-8, with CR LF or LF line ends; empty when the file
// is missing or unreadable.
QStringList readLineListFile(const QString &path);

// Writes every item followed by CR LF, atomically; items holding a line break are left
// out. False when the file cannot be written.
bool writeLineListFile(const QString &path, const QStringList &items);

} // namespace korimo
