#include "jpegio/safe_output_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace korimo {

SafeOutputFile::~SafeOutputFile()
{
    discard();
}

static std::string folderOf(const std::string &path)
{
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos)
        return ".";
    if (slash == 0)
        return "/";
    return path.substr(0, slash);
}

bool SafeOutputFile::open(const std::string &path)
{
    discard();
    m_failed = false;
    m_pos = 0;
    // Saving over a link replaces the file it points to, not the link.
    m_target = path;
    char resolved[PATH_MAX];
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
        m_target = resolved;
    if (stat(m_target.c_str(), &st) == 0 && !S_ISREG(st.st_mode))
        return false;

    const size_t slash = m_target.find_last_of('/');
    const std::string name = slash == std::string::npos ? m_target : m_target.substr(slash + 1);
    std::string pattern = folderOf(m_target) + "/." + name + ".XXXXXX";
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    const int fd = mkstemp(buf.data());
    if (fd < 0)
        return false;
    m_fd = fd;
    m_temp = buf.data();

    // The new file gets the old file's permissions, or those of a freshly created file.
    mode_t mode;
    if (stat(m_target.c_str(), &st) == 0) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    fchmod(m_fd, mode);
    try {
        m_buffer.resize(kBufferSize);
    } catch (const std::bad_alloc &) {
        discard();
        return false;
    }
    return true;
}

void SafeOutputFile::write(const uint8_t *data, size_t size)
{
    while (size > 0) {
        if (m_pos == kBufferSize)
            flushBuffer();
        const size_t n = std::min(size, kBufferSize - m_pos);
        std::memcpy(m_buffer.data() + m_pos, data, n);
        m_pos += n;
        data += n;
        size -= n;
    }
}

void SafeOutputFile::flushBuffer()
{
    size_t done = 0;
    while (done < m_pos && !m_failed && m_fd >= 0) {
        const ssize_t n = ::write(m_fd, m_buffer.data() + done, m_pos - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            m_failed = true;
        else
            done += size_t(n);
    }
    if (m_fd < 0)
        m_failed = true;
    m_pos = 0;
}

bool SafeOutputFile::commit()
{
    if (m_fd < 0)
        return false;
    flushBuffer();
    const bool replacing = access(m_target.c_str(), F_OK) == 0;
    // When an existing file is replaced, its new contents must be on disk before the
    // rename makes them the only copy.
    if (!m_failed && replacing && fdatasync(m_fd) != 0)
        m_failed = true;
    if (::close(m_fd) != 0)
        m_failed = true;
    m_fd = -1;
    if (m_failed || ::rename(m_temp.c_str(), m_target.c_str()) != 0) {
        m_failed = true;
        discard();
        return false;
    }
    m_temp.clear();
    return true;
}

void SafeOutputFile::discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_temp.empty()) {
        ::unlink(m_temp.c_str());
        m_temp.clear();
    }
    m_buffer = std::vector<uint8_t>();
    m_pos = 0;
}

} // namespace korimo
