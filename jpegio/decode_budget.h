// What a picture read from outside may cost before any of it is decoded. A file's header
// can declare a size its few bytes could never fill; the budget refuses such a picture
// from the header alone, before pixel or coefficient memory is touched.
#pragma once

#include <cstdint>

namespace korimo {

// Decoded pixels never take more than this (about 350 megapixels at 3 bytes a pixel).
constexpr int64_t kDecodeBudgetCeiling = int64_t(1) << 30;

// The budget now: the ceiling, or half the memory available to the process when that is
// less (what the system reports as available, and what an address-space limit leaves).
int64_t decodeBudgetBytes();

// A fixed budget instead of the computed one (fuzzers keep within their own memory
// limit); 0 goes back to the computed one.
void setDecodeBudgetBytes(int64_t bytes);

// True when a picture of this size, at 3 bytes a pixel, fits the budget; a supported
// picture size is required as well.
bool fitsDecodeBudget(int64_t width, int64_t height);

} // namespace korimo
