/*
 * Checks UTF-8 by hand and converts other names from CP932 with iconv; whenever the conversion
 * fails, the input comes back untouched.
 */
#include "archive/core/entry_encoding.h"

#include <cerrno>
#include <iconv.h>

namespace korimo {

bool IsValidUtf8(const std::string &bytes)
{
    const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto *end = p + bytes.size();
    while (p < end) {
        const unsigned c = *p++;
        if (c < 0x80)
            continue;
        int more;
        unsigned value;
        // 0xC0 and 0xC1 could only begin overlong two-byte forms, and 0xF5 and above only values
        // past U+10FFFF, so they are rejected as lead bytes.
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            value = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            more = 2;
            value = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            value = c & 0x07;
        } else {
            return false;
        }
        if (end - p < more)
            return false;
        for (int i = 0; i < more; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            value = (value << 6) | (p[i] & 0x3F);
        }
        p += more;
        // Example: E0 80 80 decodes to 0, which is below 0x800, so this overlong form is rejected.
        if ((more == 2 && value < 0x800) || (more == 3 && value < 0x10000) || value > 0x10FFFF
            || (value >= 0xD800 && value <= 0xDFFF))
            return false;
    }
    return true;
}

std::string UnmarkedEntryNameToUtf8(const std::string &bytes)
{
    if (IsValidUtf8(bytes))
        return bytes;
    const iconv_t cd = iconv_open("UTF-8", "CP932");
    if (cd == iconv_t(-1))
        return bytes;
    // A CP932 byte never turns into more than three UTF-8 bytes, so three bytes per input byte is
    // enough room.
    std::string out(bytes.size() * 3 + 4, '\0');
    char *in = const_cast<char *>(bytes.data());
    size_t inLeft = bytes.size();
    char *to = out.data();
    size_t outLeft = out.size();
    const size_t rc = iconv(cd, &in, &inLeft, &to, &outLeft);
    iconv_close(cd);
    // An invalid or truncated sequence leaves the name as it was instead of half converted.
    if (rc == size_t(-1) || inLeft != 0)
        return bytes;
    out.resize(out.size() - outLeft);
    return out;
}

} // namespace korimo
