#include "archive/core/extraction_folder.h"

#include <cerrno>
#include <cstdlib>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>

namespace korimo {

namespace {

struct DirCloser
{
    void operator()(DIR *d) const { closedir(d); }
};

std::string withSlash(std::string path)
{
    if (path.empty() || path.back() != '/')
        path += '/';
    return path;
}

} // namespace

UniqueFd OpenPrivateFolder(const std::string &path)
{
    UniqueFd fd(::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat st;
    if (!fd || fstat(fd.get(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != getuid()
        || (st.st_mode & 0777) != 0700)
        return UniqueFd();
    return fd;
}

void RemoveFolderFiles(int dirFd)
{
    // The listing runs on a descriptor of its own, so that dirFd keeps its place.
    const int listFd = ::openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0)
        return;
    const std::unique_ptr<DIR, DirCloser> dir(fdopendir(listFd));
    if (!dir) {
        ::close(listFd);
        return;
    }
    std::vector<std::string> names;
    while (const dirent *entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name != "." && name != "..")
            names.push_back(name);
    }
    // unlinkat without AT_REMOVEDIR removes a link itself, never what it points to, and
    // leaves folders alone.
    for (const std::string &name : names)
        unlinkat(dirFd, name.c_str(), 0);
}

ExtractionFolder::ExtractionFolder(const std::string &tempRoot)
{
    const std::string root = withSlash(tempRoot);
    const std::string usual = root + "~TEMPARCH-" + std::to_string(getuid());
    if (!take(usual))
        makeFresh(root);
}

ExtractionFolder::~ExtractionFolder()
{
    if (!m_dir)
        return;
    Clear();
    if (m_fresh) {
        m_dir.reset();
        rmdir(m_path.c_str());
    }
}

bool ExtractionFolder::take(const std::string &path)
{
    if (mkdir(path.c_str(), 0700) != 0 && errno != EEXIST)
        return false;
    UniqueFd fd = OpenPrivateFolder(path);
    // Another running program of the same user holds the lock: its files stay its own.
    if (!fd || flock(fd.get(), LOCK_EX | LOCK_NB) != 0)
        return false;
    m_dir = std::move(fd);
    m_path = withSlash(path);
    Clear(); // whatever a run that ended without clearing up left behind
    return true;
}

bool ExtractionFolder::makeFresh(const std::string &root)
{
    std::string pattern = root + "~TEMPARCH-" + std::to_string(getuid()) + "-XXXXXX";
    if (!mkdtemp(pattern.data()))
        return false;
    UniqueFd fd = OpenPrivateFolder(pattern);
    if (!fd || flock(fd.get(), LOCK_EX | LOCK_NB) != 0) {
        rmdir(pattern.c_str());
        return false;
    }
    m_dir = std::move(fd);
    m_path = withSlash(pattern);
    m_fresh = true;
    return true;
}

void ExtractionFolder::Clear() const
{
    if (m_dir)
        RemoveFolderFiles(m_dir.get());
}

std::string ExtractionFolder::DefaultTempRoot()
{
    const char *tmp = std::getenv("TMPDIR");
    if (tmp && tmp[0] == '/')
        return tmp;
    return "/tmp";
}

} // namespace korimo
