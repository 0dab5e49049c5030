/*
 * Converts text between UTF-8 and CP932 with iconv, running each conversion in a single pass and
 * reporting any failure as an empty optional. Reading file text tries CP932, then UTF-8, then
 * Latin-1, so bytes that are valid in several encodings take the first reading that succeeds.
 */
#include "jpegio/text_codec.h"

#include <cerrno>
#include <iconv.h>
#include <vector>

namespace korimo {

namespace {

std::optional<std::string> convert(const char *to, const char *from, const std::string &in)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1))
        return std::nullopt;
    // The output buffer is sized once, at four bytes per input byte plus 16.
    std::vector<char> out(in.size() * 4 + 16);
    char *src = const_cast<char *>(in.data());
    size_t srcLeft = in.size();
    char *dst = out.data();
    size_t dstLeft = out.size();
    const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // The second call, with null input, flushes any pending shift state into the output; both
    // calls must succeed.
    const bool ok = rc != size_t(-1) && iconv(cd, nullptr, nullptr, &dst, &dstLeft) != size_t(-1);
    iconv_close(cd);
    // Input bytes left unconverted also count as a failure.
    if (!ok || srcLeft != 0)
        return std::nullopt;
    return std::string(out.data(), size_t(dst - out.data()));
}

bool isValidUtf8(const std::string &s)
{
    // Converting UTF-8 to itself succeeds only when every byte sequence is well-formed, so it
    // serves as a validity check.
    return convert("UTF-8", "UTF-8", s).has_value();
}

} // namespace

std::optional<std::string> utf8ToCp932(const std::string &utf8)
{
    return convert("CP932", "UTF-8", utf8);
}

std::string fileTextToUtf8(const std::string &bytes)
{
    if (auto s = convert("UTF-8", "CP932", bytes))
        return *s;
    if (isValidUtf8(bytes))
        return bytes;
    if (auto s = convert("UTF-8", "ISO-8859-1", bytes))
        return *s;
    return std::string();
}

} // namespace korimo
