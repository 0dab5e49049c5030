#include "platform/file_trash.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace korimo {

bool moveFileToTrash(const std::string &path)
{
    const QString name = QFile::decodeName(QByteArray::fromStdString(path));
    // The home trash lies in the data folder, which a fresh account may not have yet;
    // without it Qt would make "files" and "info" in the working folder and call that
    // the trash.
    QDir().mkpath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    QString inTrash;
    if (QFile::moveToTrash(name, &inTrash)) {
        if (QFileInfo(inTrash).isAbsolute())
            return true;
        // Still no trash folder: the file goes back, and its stray record away.
        const QString record = QStringLiteral("info/") + QFileInfo(inTrash).fileName()
            + QStringLiteral(".trashinfo");
        if (!QFile::rename(inTrash, name))
            return false;
        QFile::remove(record);
        QDir().rmdir(QStringLiteral("files"));
        QDir().rmdir(QStringLiteral("info"));
    }
    // A file system without a trash the user may write to: the file is removed instead.
    const QFileInfo info(name);
    return info.exists() && !info.isDir() && QFile::remove(name);
}

} // namespace korimo
