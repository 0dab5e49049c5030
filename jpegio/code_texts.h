// The CP mask codes hidden in a file's APP0 trailer.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace korimo {

extern const uint8_t CodeTextKey[12];

// Three texts of up to 16 letters; an empty text is absent. length is the trailer's
// length byte: anything but 48 means no texts.
std::array<std::string, 3> CodeTextsFromTrailer(uint8_t length, const uint8_t bytes[48]);

} // namespace korimo
