#include "platform/atomic_file.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korimo {

namespace {

// Owns the temporary file until it has been renamed into place.
class TemporaryFile
{
public:
    explicit TemporaryFile(const QByteArray &target)
        : m_name(target + ".XXXXXX")
    {
        m_fd = mkstemp(m_name.data());
        m_created = m_fd >= 0;
    }
    ~TemporaryFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_created && !m_renamed)
            ::unlink(m_name.constData());
    }
    TemporaryFile(const TemporaryFile &) = delete;
    TemporaryFile &operator=(const TemporaryFile &) = delete;

    bool isOpen() const { return m_fd >= 0; }
    int fd() const { return m_fd; }
    const char *name() const { return m_name.constData(); }

    bool closeFile()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) == 0;
    }
    void markRenamed() { m_renamed = true; }

private:
    QByteArray m_name;
    int m_fd = -1;
    bool m_created = false;
    bool m_renamed = false;
};

bool writeAll(int fd, const QByteArray &data)
{
    const char *p = data.constData();
    qsizetype left = data.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, p, size_t(left));
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        p += n;
        left -= n;
    }
    return true;
}

// Writes through a temporary file beside path and renames it over path. mode 0 keeps an
// existing file's mode (owner-only for a new one); sync forces the data to disk first.
bool replaceFile(const QString &path, const QByteArray &data, mode_t mode, bool sync,
    const std::function<void()> &beforeRename)
{
    const QByteArray target = QFile::encodeName(path);
    TemporaryFile temp(target);
    if (!temp.isOpen())
        return false;
    if (mode == 0) {
        struct stat existing
        {
        };
        mode = ::stat(target.constData(), &existing) == 0 ? (existing.st_mode & 07777)
                                                          : mode_t(S_IRUSR | S_IWUSR);
    }
    if (::fchmod(temp.fd(), mode) != 0 || !writeAll(temp.fd(), data)
        || (sync && ::fsync(temp.fd()) != 0) || !temp.closeFile())
        return false;
    if (beforeRename)
        beforeRename();
    if (::rename(temp.name(), target.constData()) != 0)
        return false;
    temp.markRenamed();
    return true;
}

} // namespace

bool writeFileAtomically(
    const QString &path, const QByteArray &data, const std::function<void()> &beforeRename)
{
    return replaceFile(path, data, 0, true, beforeRename);
}

bool writePrivateFileAtomically(const QString &path, const QByteArray &data)
{
    return replaceFile(path, data, S_IRUSR | S_IWUSR, true, {});
}

bool writeCacheFileAtomically(const QString &path, const QByteArray &data)
{
    return replaceFile(path, data, S_IRUSR | S_IWUSR, false, {});
}

} // namespace korimo
