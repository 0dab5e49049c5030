// The program's command line: one optional file to open, --config-dir, --help and
// --version.
#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace korimo {

struct CommandLine
{
    QString configDir; // empty: the usual settings folder
    QStringList files;
};

// True when the arguments ask only for help or the version, which need no display.
bool asksForInformationOnly(int argc, char **argv);

// Parses the application's arguments; prints help, the version or an error and ends the
// process where the arguments ask for that. Files come back as absolute paths.
CommandLine parseCommandLine(const QCoreApplication &app);

// A file named on the command line as the absolute, clean path the rest of the program
// compares and stores: relative to workingDir, or a file:// URL as some launchers pass.
QString commandLinePath(const QString &argument, const QString &workingDir);

} // namespace korimo
