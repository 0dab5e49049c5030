/*
 * Reads the command line in two steps. asksForInformationOnly scans the raw argv for help or
 * version options, so start-up can use a console-only application for them. parseCommandLine then
 * runs QCommandLineParser, which prints and exits for help, version or bad arguments, and passes
 * each positional argument through commandLinePath.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QUrl>

#include <cstring>

namespace korimo {

bool asksForInformationOnly(int argc, char **argv)
{
    // Starts at 1 to skip the program name, and matches whole arguments only.
    for (int i = 1; i < argc; ++i) {
        for (const char *option : { "-h", "--help", "-help", "-?", "-v", "--version" }) {
            if (std::strcmp(argv[i], option) == 0)
                return true;
        }
    }
    return false;
}

CommandLine parseCommandLine(const QCoreApplication &app)
{
    QCommandLineParser parser;
    parser.setApplicationDescription(
        QStringLiteral("JPEG 写真の閲覧・表示・マスクと復元・スライドショー"));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption configDir(QStringLiteral("config-dir"),
        QStringLiteral("設定ファイル (korimo.INI, korimo.cpm, korimo.BGM) を "
                       "$XDG_CONFIG_HOME/korimo ではなく <dir> に置きます"),
        QStringLiteral("dir"));
    parser.addOption(configDir);
    parser.addPositionalArgument(QStringLiteral("file"),
        QStringLiteral("開く画像・動画・音声ファイル、フォルダーまたは書庫 (ZIP・LZH)"),
        QStringLiteral("[file]"));
    parser.process(app);
    QStringList files;
    // Relative paths are resolved against the working directory as it is at parse time.
    for (const QString &argument : parser.positionalArguments())
        files << commandLinePath(argument, QDir::currentPath());
    return { parser.value(configDir), files };
}

QString commandLinePath(const QString &argument, const QString &workingDir)
{
    // A local file URL becomes its clean local path; anything else falls through and is treated as
    // a path.
    if (argument.startsWith(QStringLiteral("file://"), Qt::CaseInsensitive)) {
        const QUrl url(argument);
        if (url.isLocalFile())
            return QDir::cleanPath(url.toLocalFile());
    }
    // An empty argument stays empty instead of becoming the working directory.
    if (argument.isEmpty())
        return argument;
    // For example "../a.jpg" with workingDir "/home/u/pics" gives "/home/u/a.jpg".
    return QDir::cleanPath(QDir(workingDir).absoluteFilePath(argument));
}

} // namespace korimo
