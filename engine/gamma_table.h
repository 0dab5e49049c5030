// The transfer table of a gamma correction: entry i is the output byte for input byte i.
#pragma once

#include <array>
#include <cstdint>

namespace korimo {

using GammaTable = std::array<uint8_t, 256>;

// trunc(255 * (i / 255) ^ (1 / gamma)) for every byte i; gamma must be positive.
GammaTable MakeGammaTable(double gamma);

} // namespace korimo
