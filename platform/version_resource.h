// The program's version strings, kept as compile-time constants where a Windows program
// keeps a version resource. The about box reads them by the resource's key names.
#pragma once

#include <QString>

#include <map>

namespace korimo {

// Key name ("FileVersion", "Comments", ...) to value; empty for a program without one.
using VersionResource = std::map<QString, QString>;

const VersionResource &programVersionResource();

} // namespace korimo
