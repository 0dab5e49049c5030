/*
 * Reads one folder for the folder tree. visitEntries walks the entries in readdir order, skips
 * dot-names, and sorts each entry into folder, regular file or neither. It hands folders and the
 * files isArchive accepts to a callback, which returns false to stop the walk. ListFolderEntries
 * collects every entry, while HasFolderEntries stops at the first. An unreadable folder yields
 * nothing.
 */
#include "browser/core/folder_entries.h"

#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace korimo {

namespace {

struct DirCloser
{
    void operator()(DIR *d) const { closedir(d); }
};

// Calls visit for every entry the tree shows until it returns false.
void visitEntries(const std::string &folder,
    const std::function<bool(const std::string &)> &isArchive,
    const std::function<bool(FolderEntry &&)> &visit)
{
    // The deleter also closes the directory on the early returns taken when visit stops the walk.
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir)
        return;
    const int fd = dirfd(dir.get());
    while (const dirent *entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name.empty() || name[0] == '.')
            continue;
        // readdir's type usually answers without a stat. Links, and file systems that report
        // DT_UNKNOWN, need fstatat instead.
        bool folderEntry = entry->d_type == DT_DIR;
        bool fileEntry = entry->d_type == DT_REG;
        if (entry->d_type == DT_LNK || entry->d_type == DT_UNKNOWN) {
            struct stat st;
            // fstatat follows links, so a link to a folder is listed as a folder. A dangling link
            // fails here and is skipped.
            if (fstatat(fd, entry->d_name, &st, 0) != 0)
                continue;
            folderEntry = S_ISDIR(st.st_mode);
            fileEntry = S_ISREG(st.st_mode);
        }
        if (folderEntry) {
            if (!visit({ name, true }))
                return;
        } else if (fileEntry && isArchive && isArchive(name)) {
            if (!visit({ name, false }))
                return;
        }
    }
}

} // namespace

std::vector<FolderEntry> ListFolderEntries(
    const std::string &folder, const std::function<bool(const std::string &)> &isArchive)
{
    std::vector<FolderEntry> entries;
    visitEntries(folder, isArchive, [&](FolderEntry &&e) {
        entries.push_back(std::move(e));
        return true;
    });
    return entries;
}

bool HasFolderEntries(
    const std::string &folder, const std::function<bool(const std::string &)> &isArchive)
{
    bool found = false;
    visitEntries(folder, isArchive, [&](FolderEntry &&) {
        found = true;
        // Returning false ends the walk at the first hit, so a large folder is not read through
        // just to learn whether it can be expanded.
        return false;
    });
    return found;
}

} // namespace korimo
