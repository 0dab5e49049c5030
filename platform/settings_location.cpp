/*
 * Turns a configuration folder into a base path ending in "/korimo", to which each settings file
 * adds its own extension.
 */
#include "platform/settings_location.h"

#include <QDir>

namespace korimo {

QString defaultConfigDir()
{
    const QString xdg = qEnvironmentVariable("XDG_CONFIG_HOME");
    const QString root = !xdg.isEmpty() && QDir::isAbsolutePath(xdg)
        ? xdg
        : QDir::homePath() + QStringLiteral("/.config");
    return QDir::cleanPath(root + QStringLiteral("/korimo"));
}

QString settingsBasePath(const QString &configDir)
{
    const QString dir = configDir.isEmpty() ? defaultConfigDir() : configDir;
    // Without a folder the base is "/x/korimo/korimo" for XDG_CONFIG_HOME=/x; a relative folder
    // resolves against the current directory.
    return QDir::cleanPath(QDir(dir).absolutePath()) + QStringLiteral("/korimo");
}

QString settingsFilePath(const QString &basePath)
{
    return basePath + QStringLiteral(".INI");
}
QString codeListFilePath(const QString &basePath)
{
    return basePath + QStringLiteral(".cpm");
}
QString bgmListFilePath(const QString &basePath)
{
    return basePath + QStringLiteral(".BGM");
}

} // namespace korimo
