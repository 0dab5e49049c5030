/*
 * Keeps the program's version strings in one key-to-value map for the about box, with the file
 * version and product name taken from app_info.
 */
#include "platform/version_resource.h"

#include "platform/app_info.h"

namespace korimo {

const VersionResource &programVersionResource()
{
    // Comments keep the resource's own line-break escape, "\n" as two characters; the
    // about box turns them into breaks.
    static const VersionResource resource {
        { QStringLiteral("CompanyName"), QStringLiteral("JPEG Korimo Project") },
        { QStringLiteral("FileDescription"), QStringLiteral("JPEG 画像ビューア＆エディタ") },
        { QStringLiteral("FileVersion"), fileVersion() },
        { QStringLiteral("InternalName"), QStringLiteral("korimo") },
        { QStringLiteral("LegalCopyright"), QStringLiteral("Copyright (C) JPEG Korimo Project") },
        { QStringLiteral("LegalTradeMarks"), QString() },
        { QStringLiteral("OriginalFilename"), QStringLiteral("korimo") },
        { QStringLiteral("ProductName"), productName() },
        { QStringLiteral("ProductVersion"), QStringLiteral("0.7.8") },
        { QStringLiteral("Comments"),
            QStringLiteral("JPEG 写真の閲覧と、鍵で元に戻せるマスク処理のためのソフトです\\n"
                           "Qt 6 と libjpeg-turbo を使っています") },
    };
    // The static is built once, on the first call, even if threads race to make it, so
    // fileVersion() and productName() run only that once and the returned reference stays valid.
    return resource;
}

} // namespace korimo
