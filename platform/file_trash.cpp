#include "platform/file_trash.h"

#include <QFile>
#include <QFileInfo>

namespace korimo {

bool moveFileToTrash(const std::string &path)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    if (QFile::moveToTrash(name))
        return true;
    // A file system without a trash the user may write to: the file is removed instead.
    const QFileInfo info(name);
    return info.exists() && !info.isDir() && QFile::remove(name);
}

} // namespace korimo
