/*
 * Tries three places for help/index.html relative to the executable's folder, in order, and
 * returns the first that is a file; opening passes the path to the desktop as a local file URL.
 */
#include "platform/help_file.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace korimo {

#ifndef KORIMO_HELP_FROM_BINDIR
#define KORIMO_HELP_FROM_BINDIR "../share/korimo/help"
#endif

QString locateHelpFile(const QString &executableDir)
{
    // Relative to the executable, so an installed tree finds its help under any prefix.
    const QString installed = QStringLiteral("/" KORIMO_HELP_FROM_BINDIR "/index.html");
    const QString candidates[] = {
        QStringLiteral("/help/index.html"),
        QStringLiteral("/../help/index.html"),
        installed,
    };
    for (const QString &relative : candidates) {
        // cleanPath folds the "..", so "/opt/k/bin" with "/../help/index.html" becomes
        // "/opt/k/help/index.html".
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
