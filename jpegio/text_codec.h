// Text that goes into files and into the cipher is Shift-JIS (CP932); the rest of the
// program speaks UTF-8. Conversions through glibc's iconv.
#pragma once

#include <optional>
#include <string>

namespace korimo {

// UTF-8 to CP932; none when a character has no CP932 form.
std::optional<std::string> utf8ToCp932(const std::string &utf8);
// Bytes read from a file: CP932 when they decode cleanly, else UTF-8, else Latin-1.
std::string fileTextToUtf8(const std::string &bytes);

} // namespace korimo
