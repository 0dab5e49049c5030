/*
 * Replaces a file's content in one step. The three public writers all call replaceFile and differ
 * only in the mode they pass and whether they fsync. replaceFile settles the mode, writes all the
 * data into a PendingFile beside the target, syncs when asked, runs the hook, and then has the
 * PendingFile rename itself over the target.
 */
#include "platform/atomic_file.h"

#include "jpegio/pending_file.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace korimo {

namespace {

// Loops because write may take fewer bytes than asked; EINTR is retried and any other error fails.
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
    if (mode == 0) {
        struct stat existing
        {
        };
        // Only permission and special bits (07777) are kept. When stat fails, for example because
        // there is no file yet, the mode is owner read/write.
        mode = ::stat(target.constData(), &existing) == 0 ? (existing.st_mode & 07777)
                                                          : mode_t(S_IRUSR | S_IWUSR);
    }
    PendingFile temp;
    if (!temp.create(target.toStdString(), mode) || !writeAll(temp.fd(), data)
        || (sync && ::fsync(temp.fd()) != 0))
        return false;
    // When sync is set, the hook runs after fsync; in every case the target still holds its old
    // content at this point.
    if (beforeRename)
        beforeRename();
    return temp.replaceTarget();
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
