// What the program asks of a file on disk: is it there, may the user write it.
#pragma once

#include <QString>

namespace korimo {

// True when the file's attributes can be read (it exists and is reachable).
bool fileAttributesReadable(const QString &path);
// A file the user may not write: its owner's write bit is off for the owner (which is
// how the user marks a file read-only), or the file system refuses writing otherwise.
bool isReadOnlyFile(const QString &path);

} // namespace korimo
