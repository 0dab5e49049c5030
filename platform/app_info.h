// The program's identity, in place of a version resource.
#pragma once

#include <QString>

namespace korimo {

inline QString applicationTitle()
{
    return QStringLiteral("JPEG Korimo v0.7.8");
}
inline QString productName()
{
    return QStringLiteral("JPEG Korimo");
}
inline QString fileVersion()
{
    return QStringLiteral("0.7.8.120");
}

} // namespace korimo
