#include "platform/help_file.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace korimo {

QString locateHelpFile(const QString &executableDir)
{
    const QString installed = QStringLiteral("/../share/korimo/help/index.html");
    const QString candidates[] = {
        QStringLiteral("/help/index.html"),
        QStringLiteral("/../help/index.html"),
        installed,
    };
    for (const QString &relative : candidates) {
        const QString path = QDir::cleanPath(executableDir + relative);
        if (QFileInfo(path).isFile())
            return path;
    }
    return QDir::cleanPath(executableDir + installed);
}

bool openHelpFile(const QString &path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

} // namespace korimo
