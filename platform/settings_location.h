// Where the settings files live: one base path, to which the files add their extensions
// (".INI" settings, ".cpm" CP code list, ".BGM" music list).
#pragma once

#include <QString>

namespace korimo {

// $XDG_CONFIG_HOME/korimo, or ~/.config/korimo when the variable is unset or relative.
QString defaultConfigDir();

// "<dir>/korimo" for the given folder, or for defaultConfigDir() when dir is empty.
QString settingsBasePath(const QString &configDir);

QString settingsFilePath(const QString &basePath); // ".INI"
QString codeListFilePath(const QString &basePath); // ".cpm"
QString bgmListFilePath(const QString &basePath); // ".BGM"

} // namespace korimo
