/*
 * Wraps a read-only file descriptor opened on a regular file, whose size is taken when it is
 * opened. Reads go by offset, so they never move a shared file position. readWholeFile opens the
 * file, rejects it by size before allocating, and reads it in one call to readPrefix.
 */
#include "jpegio/input_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <new>
#include <sys/stat.h>
#include <unistd.h>

namespace korimo {

InputFile::~InputFile()
{
    if (m_fd >= 0)
        ::close(m_fd);
}

bool InputFile::open(const std::string &path)
{
    // Reopening closes any descriptor already held.
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (m_fd < 0)
        return false;
    struct stat st;
    if (::fstat(m_fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(m_fd);
        // Resetting to -1 keeps the destructor from closing the descriptor a second time.
        m_fd = -1;
        return false;
    }
    m_size = int64_t(st.st_size);
    return true;
}

size_t InputFile::readAt(int64_t offset, uint8_t *out, size_t n) const
{
    size_t done = 0;
    while (done < n) {
        const ssize_t got = ::pread(m_fd, out + done, n - done, off_t(offset) + off_t(done));
        // An interrupted read is retried. A return of 0 is end of file, and that also stops the
        // loop.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        done += size_t(got);
    }
    return done;
}

bool InputFile::readPrefix(size_t n, std::vector<uint8_t> &bytes) const
{
    try {
        // Clamped to the file size; a failed allocation returns false instead of throwing.
        bytes.resize(size_t(std::min<int64_t>(int64_t(n), m_size)));
    } catch (const std::bad_alloc &) {
        return false;
    }
    // Shrinks the vector to what was actually read.
    bytes.resize(readAt(0, bytes.data(), bytes.size()));
    return true;
}

WholeFileRead readWholeFile(const std::string &path, std::vector<uint8_t> &bytes, int64_t maxBytes)
{
    bytes.clear();
    InputFile file;
    if (!file.open(path))
        return WholeFileRead::Unreadable;
    if (file.size() > maxBytes)
        return WholeFileRead::TooLarge;
    try {
        bytes.reserve(std::max<size_t>(size_t(file.size()), 4096));
    } catch (const std::bad_alloc &) {
        return WholeFileRead::TooLarge;
    }
    // A short read, for example when the file shrank after it was opened, counts as unreadable.
    if (!file.readPrefix(size_t(file.size()), bytes) || int64_t(bytes.size()) != file.size())
        return WholeFileRead::Unreadable;
    return WholeFileRead::Ok;
}

} // namespace korimo
