// What the folder tree lists of a folder: its sub-folders and, when asked, the archives
// that open as folders. Hidden dot-entries never; links are followed.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace korimo {

struct FolderEntry
{
    std::string Name;
    bool IsFolder = false; // else an archive
};

// isArchive(name) decides whether a file is listed; none lists folders only. Empty when
// the folder cannot be read.
std::vector<FolderEntry> ListFolderEntries(
    const std::string &folder, const std::function<bool(const std::string &)> &isArchive);

// True as soon as one entry would be listed (the folder has something to expand).
bool HasFolderEntries(
    const std::string &folder, const std::function<bool(const std::string &)> &isArchive);

} // namespace korimo
