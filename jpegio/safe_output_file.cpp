#include "jpegio/safe_output_file.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace korimo {

bool isReadOnlyPath(const std::string &path)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0)
        return false;
    if (st.st_uid == ::geteuid())
        return !(st.st_mode & S_IWUSR);
    return ::access(path.c_str(), W_OK) != 0;
}

void reportFileSizeLimitAsWriteError()
{
    std::signal(SIGXFSZ, SIG_IGN);
}

SafeOutputFile::~SafeOutputFile()
{
    discard();
}

void SafeOutputFile::setFailed(int error)
{
    if (!m_failed)
        m_error = error ? error : EIO;
    m_failed = true;
}

bool SafeOutputFile::open(const std::string &path)
{
    discard();
    m_failed = false;
    m_error = 0;
    m_pos = 0;
    // Saving over a link replaces the file it points to, not the link.
    m_target = path;
    char resolved[PATH_MAX];
    struct stat st;
    if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode) && realpath(path.c_str(), resolved))
        m_target = resolved;
    const bool exists = stat(m_target.c_str(), &st) == 0;
    if (exists && !S_ISREG(st.st_mode)) {
        setFailed(EISDIR);
        return false;
    }
    if (isReadOnlyPath(m_target)) {
        setFailed(EACCES);
        return false;
    }

    // The new file gets the old file's permissions, or those of a freshly created file.
    mode_t mode;
    if (exists) {
        mode = st.st_mode & 07777;
    } else {
        const mode_t mask = umask(0);
        umask(mask);
        mode = 0666 & ~mask;
    }
    if (!m_file.create(m_target, mode)) {
        setFailed(m_file.error());
        return false;
    }
    try {
        m_buffer.resize(kBufferSize);
    } catch (const std::bad_alloc &) {
        setFailed(ENOMEM);
        discard();
        return false;
    }
    m_open = true;
    return true;
}

void SafeOutputFile::write(const uint8_t *data, size_t size)
{
    // A block as large as the buffer goes to the file where it lies, not through it.
    if (size >= kBufferSize) {
        flushBuffer();
        writeAll(data, size);
        return;
    }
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
    writeAll(m_buffer.data(), m_pos);
    m_pos = 0;
}

void SafeOutputFile::writeAll(const uint8_t *data, size_t size)
{
    size_t done = 0;
    while (done < size && !m_failed && m_open) {
        const ssize_t n = ::write(m_file.fd(), data + done, size - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            setFailed(n < 0 ? errno : ENOSPC);
        else
            done += size_t(n);
    }
    if (!m_open)
        setFailed(EBADF);
}

bool SafeOutputFile::commit()
{
    if (!m_open)
        return false;
    flushBuffer();
    // When an existing file is replaced, its new contents must be on disk before the
    // rename makes them the only copy.
    const bool replacing = access(m_target.c_str(), F_OK) == 0;
    if (!m_failed && replacing && fdatasync(m_file.fd()) != 0)
        setFailed(errno);
    if (!m_failed && !m_file.replaceTarget())
        setFailed(m_file.error());
    if (m_failed) {
        discard();
        return false;
    }
    m_open = false;
    m_buffer = std::vector<uint8_t>();
    return true;
}

void SafeOutputFile::discard()
{
    m_file.discard();
    m_open = false;
    m_buffer = std::vector<uint8_t>();
    m_pos = 0;
}

} // namespace korimo
