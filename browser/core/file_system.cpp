/*
 * Wraps the POSIX calls behind the file list. listRegularFiles opens the folder once, drops
 * dot-names and the names keep rejects, stats each remaining entry through the open directory, and
 * passes only regular files to visit. readFileStamp applies the same regular-file test to one
 * path. renameNoReplace tries an atomic no-overwrite rename and falls back to a hard link plus
 * unlink where the flag is unsupported.
 */
#include "browser/core/file_system.h"

#include <cerrno>
#include <cstdio>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korimo {

namespace {

struct DirCloser
{
    void operator()(DIR *d) const { closedir(d); }
};

// The stamp is written only for a regular file; for anything else it is left as the caller passed
// it.
bool stampOf(const struct stat &st, FileStamp &stamp)
{
    if (!S_ISREG(st.st_mode))
        return false;
    stamp.Time = int64_t(st.st_mtime);
    stamp.Size = int64_t(st.st_size);
    return true;
}

} // namespace

bool readFileStamp(const std::string &path, FileStamp &stamp)
{
    struct stat st;
    return !path.empty() && stat(path.c_str(), &st) == 0 && stampOf(st, stamp);
}

bool listRegularFiles(const std::string &folder,
    const std::function<bool(const std::string &)> &keep,
    const std::function<void(const std::string &, const FileStamp &)> &visit)
{
    // The deleter closes the directory on every way out, including an exception thrown by keep or
    // visit.
    const std::unique_ptr<DIR, DirCloser> dir(opendir(folder.c_str()));
    if (!dir)
        return false;
    const int fd = dirfd(dir.get());
    while (const dirent *entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        // keep runs before fstatat, so an unwanted name costs no system call.
        if (name.empty() || name[0] == '.' || !keep(name))
            continue;
        struct stat st;
        FileStamp stamp;
        // Flags 0 follow links, so a link to a regular file is listed with its target's date and
        // size.
        if (fstatat(fd, entry->d_name, &st, 0) == 0 && stampOf(st, stamp))
            visit(name, stamp);
    }
    return true;
}

bool renameNoReplace(const std::string &from, const std::string &to)
{
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return true;
    // EINVAL and ENOSYS mean the flag is not supported. Any other error, EEXIST included, is a
    // real failure.
    if (errno != EINVAL && errno != ENOSYS)
        return false;
    // A file system without the flag: a hard link fails on an existing name as well.
    if (link(from.c_str(), to.c_str()) != 0)
        return false;
    // If the old name cannot be removed, the new link is dropped so the file keeps only its old
    // name.
    if (unlink(from.c_str()) != 0) {
        unlink(to.c_str());
        return false;
    }
    return true;
}

} // namespace korimo
