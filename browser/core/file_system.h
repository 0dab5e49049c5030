// The few file-system calls the file list needs, in plain POSIX: listing a folder's
// regular files, reading one file's date and size, and a rename that never overwrites.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace korimo {

struct FileStamp
{
    int64_t Time = 0; // last write, seconds since the epoch
    int64_t Size = 0; // bytes
};

// The date and size of a regular file (links followed); false for anything else, so a
// folder, a pipe or a device is never taken for a picture.
bool readFileStamp(const std::string &path, FileStamp &stamp);

// Calls visit(name, stamp) for every regular file of folder, in the order the folder
// lists them; dot-entries are hidden and skipped. keep(name) decides, before the file is
// examined, whether it is wanted at all. False when the folder cannot be read.
bool listRegularFiles(const std::string &folder,
    const std::function<bool(const std::string &)> &keep,
    const std::function<void(const std::string &, const FileStamp &)> &visit);

// Moves from to to, failing (false, nothing changed) when to already exists.
bool renameNoReplace(const std::string &from, const std::string &to);

} // namespace korimo
