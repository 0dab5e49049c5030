// Fuzzes the settings file reader: any bytes as korimo.INI. Every value reads without
// trouble as text, number, flag and list, and the file written back reads back the same.
#include "platform/profile_file.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const korimo::ProfileFile ini = korimo::ProfileFile::fromText(text);
    const QByteArray written = ini.toBytes();
    for (const char *section : { "COMMON", "SLIDESHOW", "OPTIONS", "ZIPLZH" }) {
        for (const QString &key : ini.ReadSectionKeys(section)) {
            const QString value = ini.ReadString(section, key, QString());
            if (value.toUtf8().size() > korimo::ProfileFile::kValueBufferBytes - 1)
                std::abort();
            ini.ReadInteger(section, key, 0);
            ini.ReadBool(section, key, false);
            ini.ReadList(section, key);
        }
    }
    if (korimo::ProfileFile::fromText(written).toBytes() != written)
        std::abort();
    return 0;
}
