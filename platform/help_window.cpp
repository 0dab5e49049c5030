/*
 * Asks xdg-mime whether the desktop has a default program for HTML; where it has none, the help is
 * shown in a QTextBrowser window of the program's own, which is built once and reused on later
 * calls.
 */
#include "platform/help_window.h"

#include "platform/app_info.h"

#include <QFileInfo>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTextBrowser>
#include <QUrl>

namespace korimo {

bool desktopOpensHtml()
{
    const QString query = QStandardPaths::findExecutable(QStringLiteral("xdg-mime"));
    if (query.isEmpty())
        return false;
    QProcess process;
    process.start(
        query, { QStringLiteral("query"), QStringLiteral("default"), QStringLiteral("text/html") });
    // The query gets three seconds; a child that hangs is killed and waited on briefly, and the
    // answer counts as no program.
    if (!process.waitForFinished(3000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    // A zero exit code and a non-blank answer are both needed; an empty line reads as no program.
    return process.exitCode() == 0 && !process.readAllStandardOutput().trimmed().isEmpty();
}

QWidget *showHelpWindow(QWidget *owner, const QString &path)
{
    if (!QFileInfo(path).isReadable())
        return nullptr;
    // One help window for the program's life; the owner deletes it with itself.
    static QPointer<QTextBrowser> window;
    // QPointer turns null once the owner has deleted the window, so a later call builds a new one.
    if (!window) {
        window = new QTextBrowser(owner);
        window->setWindowFlag(Qt::Window);
        window->setObjectName(QStringLiteral("HelpWindow"));
        window->setWindowTitle(applicationTitle() + QStringLiteral(" ヘルプ"));
        window->setAccessibleName(QStringLiteral("ヘルプ"));
        window->setOpenExternalLinks(true);
        window->resize(720, 560);
    }
    window->setSource(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()));
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

} // namespace korimo
