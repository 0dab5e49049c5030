// Owners of the archive library's objects and of file descriptors, and the UTF-8 locale
// entry names are read in.
#pragma once

#include <archive.h>

#include <locale.h>
#include <memory>
#include <unistd.h>

namespace korimo {

struct ArchiveReadFree
{
    void operator()(archive *a) const { archive_read_free(a); }
};
struct ArchiveWriteFree
{
    void operator()(archive *a) const { archive_write_free(a); }
};
using ArchiveReader = std::unique_ptr<archive, ArchiveReadFree>;
using ArchiveWriter = std::unique_ptr<archive, ArchiveWriteFree>;

class UniqueFd
{
public:
    UniqueFd() = default;
    explicit UniqueFd(int fd)
        : m_fd(fd)
    {
    }
    ~UniqueFd() { reset(); }
    UniqueFd(UniqueFd &&other) noexcept
        : m_fd(other.release())
    {
    }
    UniqueFd &operator=(UniqueFd &&other) noexcept
    {
        reset(other.release());
        return *this;
    }
    UniqueFd(const UniqueFd &) = delete;
    UniqueFd &operator=(const UniqueFd &) = delete;

    int get() const { return m_fd; }
    explicit operator bool() const { return m_fd >= 0; }
    int release()
    {
        const int fd = m_fd;
        m_fd = -1;
        return fd;
    }
    void reset(int fd = -1)
    {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = fd;
    }

private:
    int m_fd = -1;
};

// Makes the calling thread work in a UTF-8 locale while it lives, whatever the process's
// locale: the archive library converts entry names to the thread's character set, and
// names it cannot convert arrive as nothing at all. Other threads are not touched.
class ThreadUtf8Locale
{
public:
    ThreadUtf8Locale();
    ~ThreadUtf8Locale();
    ThreadUtf8Locale(const ThreadUtf8Locale &) = delete;
    ThreadUtf8Locale &operator=(const ThreadUtf8Locale &) = delete;

private:
    locale_t m_locale = locale_t(0);
    locale_t m_previous = locale_t(0);
};

} // namespace korimo
