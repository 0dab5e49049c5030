/*
 * Turns UTF-8 text into a quoted JSON string literal, one byte at a time.
 */
#include "cli/json_writer.h"

#include <cstdio>

namespace korimo::cli {

std::string jsonString(const std::string &utf8)
{
    std::string out = "\"";
    // Bytes 0x80 and above are copied unchanged, so multibyte UTF-8 sequences pass through whole.
    for (unsigned char c : utf8) {
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += char(c);
            }
        }
    }
    return out + "\"";
}

} // namespace korimo::cli
