/*
 * Holds a file's new content out of sight until it is complete. create opens an unnamed file in
 * the target's folder, or a hidden named one where the file system has no unnamed files.
 * replaceTarget gives unnamed content a hidden name, closes it and renames it over the target. The
 * state is m_fd (the open content), m_named (the hidden name, empty while the content has none)
 * and m_error (the first errno). discard closes the descriptor and unlinks any hidden name;
 * create, the failure paths and the destructor all call it.
 */
#include "jpegio/pending_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <random>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace korimo {

namespace {

// No slash means the current folder, and a slash at index 0 means the root: "/a.jpg" gives "/",
// and "x/a.jpg" gives "x".
std::string folderOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

std::string hiddenNameTemplate(const std::string &target)
{
    const size_t slash = target.find_last_of('/');
    const std::string name = slash == std::string::npos ? target : target.substr(slash + 1);
    // "pics/a.jpg" becomes "pics/.a.jpg.XXXXXX"; the six X are what mkostemp and
    // linkUnderHiddenName replace.
    return folderOf(target) + "/." + name + ".XXXXXX";
}

} // namespace

PendingFile::~PendingFile()
{
    discard();
}

bool PendingFile::fail()
{
    // Keeps the first failure, so a later cleanup error cannot overwrite it; a zero errno still
    // records EIO, so error() is nonzero after any failure.
    if (m_error == 0)
        m_error = errno ? errno : EIO;
    return false;
}

bool PendingFile::create(const std::string &target, mode_t mode)
{
    // Any earlier content is abandoned first, so one object can be reused for a new target.
    discard();
    m_error = 0;
    m_target = target;
    m_fd = ::open(folderOf(target).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, mode);
    if (m_fd < 0) {
        // Only a file system without unnamed files gets the named fallback; a folder
        // that refuses files refuses both.
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)
            return fail();
        std::string name = hiddenNameTemplate(target);
        // mkostemp rewrites the template in place, so it needs a writable, zero-terminated copy.
        std::vector<char> buf(name.begin(), name.end());
        buf.push_back('\0');
        m_fd = mkostemp(buf.data(), O_CLOEXEC);
        if (m_fd < 0)
            return fail();
        // Recording the name lets discard unlink it and tells replaceTarget that the content
        // already has a name.
        m_named = buf.data();
    }
    // Set explicitly because open reduces the mode by the umask and mkostemp ignores it, so this
    // gives the exact permissions asked for.
    if (::fchmod(m_fd, mode) != 0) {
        fail();
        discard();
        return false;
    }
    return true;
}

// Gives the unnamed content a fresh hidden name in the target's folder, through the
// process's link to it in /proc.
bool PendingFile::linkUnderHiddenName()
{
    const std::string pattern = hiddenNameTemplate(m_target);
    const std::string fdPath = "/proc/self/fd/" + std::to_string(m_fd);
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device seed;
    std::minstd_rand pick(seed());
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string name = pattern;
        // Only the last six characters, the template's XXXXXX, are randomised.
        for (size_t i = name.size() - 6; i < name.size(); ++i)
            name[i] = kLetters[pick() % (sizeof kLetters - 1)];
        // Without /proc, only a process allowed to link any open file can name it.
        if (::linkat(AT_FDCWD, fdPath.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0
            || (errno == ENOENT
                && ::linkat(m_fd, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0)) {
            m_named = name;
            return true;
        }
        // Only a taken name (EEXIST) leads to another of the 100 attempts; any other error stops
        // at once.
        if (errno != EEXIST)
            return fail();
    }
    return fail();
}

bool PendingFile::replaceTarget()
{
    if (m_fd < 0)
        return false;
    if (m_named.empty() && !linkUnderHiddenName()) {
        discard();
        return false;
    }
    const int fd = m_fd;
    // m_fd is cleared before close, so the discard after a failed close or rename does not close
    // it again; that discard unlinks the hidden name and leaves the target as it was.
    m_fd = -1;
    if (::close(fd) != 0 || ::rename(m_named.c_str(), m_target.c_str()) != 0) {
        fail();
        discard();
        return false;
    }
    // Clearing the name keeps the destructor's discard from unlinking that path again.
    m_named.clear();
    return true;
}

void PendingFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_named.empty()) {
        ::unlink(m_named.c_str());
        m_named.clear();
    }
}

} // namespace korimo
