// Writing a small file so that readers see either the old or the whole new content:
// the bytes go to an unnamed file in the same folder, which is then renamed over it, so
// a process killed half-way leaves neither half a file nor a temporary one.
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace korimo {

// Writes data to path through a temporary file and a rename. A new file is readable by
// its owner only; an existing one keeps its mode.
// beforeRename runs after the data is on disk and before the rename (tests stop the
// process there). False, with the old file untouched, when anything fails.
bool writeFileAtomically(
    const QString &path, const QByteArray &data, const std::function<void()> &beforeRename = {});

// For files only their owner may read, such as the settings file with its passwords: the
// same replacement, owner-only whatever mode an older file had.
bool writePrivateFileAtomically(const QString &path, const QByteArray &data);

// For files that can be made again, such as thumbnails other programs read too: the same
// temporary file and rename, so no reader ever sees half a file, but owner-only whatever
// mode an older file had, and not forced to disk.
bool writeCacheFileAtomically(const QString &path, const QByteArray &data);

} // namespace korimo
