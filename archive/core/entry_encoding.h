// How the bytes of an entry name that carries no UTF-8 mark are read. Japanese archivers
// write Shift-JIS (CP932); zip on Linux writes the file system's UTF-8 without the mark.
// A Japanese name in Shift-JIS is practically never valid UTF-8 (its hiragana, katakana and
// common kanji start with bytes UTF-8 never starts a character with), so a name that is
// valid UTF-8 is taken as such and any other is read as CP932.
#pragma once

#include <string>

namespace korimo {

// True when bytes is well-formed UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF).
bool IsValidUtf8(const std::string &bytes);

// The name as UTF-8: bytes itself when valid UTF-8, else its CP932 reading; bytes
// unchanged when neither reads it.
std::string UnmarkedEntryNameToUtf8(const std::string &bytes);

} // namespace korimo
