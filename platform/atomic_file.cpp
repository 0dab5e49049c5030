#include "platform/atomic_file.h"

#include "jpegio/pending_file.h"

#include <QFile>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

namespace korimo {

namespace {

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

} // namespace

bool writeFileAtomically(
    const QString &path, const QByteArray &data, const std::function<void()> &beforeRename)
{
    const QByteArray target = QFile::encodeName(path);
    struct stat existing
    {
    };
    const mode_t mode = ::stat(target.constData(), &existing) == 0 ? (existing.st_mode & 07777)
                                                                   : mode_t(S_IRUSR | S_IWUSR);
    PendingFile temp;
    if (!temp.create(target.toStdString(), mode) || !writeAll(temp.fd(), data)
        || ::fsync(temp.fd()) != 0)
        return false;
    if (beforeRename)
        beforeRename();
    return temp.replaceTarget();
}

} // namespace korimo
