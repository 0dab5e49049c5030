// The CP mask ("CPマスク"): the 8x8 blocks of a rectangle exchanged in pairs by an order
// derived from a code, pairs of unlike parity transposed, and all colours inverted with
// green and red exchanged. Applying it again with the same code restores the picture,
// so the code is the key that sender and receiver share.
#pragma once

#include "engine/edit_image.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace korimo {

constexpr size_t kMaxCPCodeBytes = 16;

// The small number a code byte adds to the walk of BuildCPOrder. Letters count the same
// in either case (A–Z: 16, 23, 19, ...). Every other byte b counts 27 + b: codes with
// digits, symbols or kana then differ from each other and from every letter, since no
// letter reaches 27.
int CPLetterValue(uint8_t c);

// The permutation of 0 .. n - 1 that pairs the blocks, built from the code's bytes (CP932).
// The trail byte of a double-byte character counts as a non-letter byte even where it
// looks like an ASCII letter, so that two kana differing only there stay different
// codes. Returns an empty order when n < 1, the code is empty or memory is short.
std::vector<int32_t> BuildCPOrder(int32_t n, std::string_view code);

// Scrambles WorkRect of the current layer (cut to the picture, then to whole blocks;
// WorkRect keeps the cut). An empty code, one longer than kMaxCPCodeBytes, a rectangle
// smaller than one block or a shortage of memory change no pixel.
void ApplyCPMask(EditImage &img, std::string_view code);

} // namespace korimo
