#include "app/command_line.h"

#include <QCommandLineParser>
#include <QCoreApplication>

#include <cstring>

namespace korimo {

bool asksForInformationOnly(int argc, char **argv)
{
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
        QStringLiteral("JPEG photographs: browse, view, mask and restore, slideshows."));
    parser.addHelpOption();
    parser.addVersionOption();
    const QCommandLineOption configDir(QStringLiteral("config-dir"),
        QStringLiteral("Keep the settings files (korimo.INI, korimo.cpm, korimo.BGM) in "
                       "<dir> instead of $XDG_CONFIG_HOME/korimo."),
        QStringLiteral("dir"));
    parser.addOption(configDir);
    parser.addPositionalArgument(QStringLiteral("file"),
        QStringLiteral("A picture, movie or sound file to open."), QStringLiteral("[file]"));
    parser.process(app);
    return { parser.value(configDir), parser.positionalArguments() };
}

} // namespace korimo
