#include "platform/file_attributes.h"

#include <QFile>

#include <sys/stat.h>
#include <unistd.h>

namespace korimo {

bool fileAttributesReadable(const QString &path)
{
    struct stat st;
    return !path.isEmpty() && ::stat(QFile::encodeName(path).constData(), &st) == 0;
}

bool isReadOnlyFile(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat st;
    if (::stat(name.constData(), &st) != 0)
        return false;
    if (st.st_uid == ::geteuid())
        return !(st.st_mode & S_IWUSR);
    return ::access(name.constData(), W_OK) != 0;
}

} // namespace korimo
