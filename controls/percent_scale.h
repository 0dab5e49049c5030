// The integer conversions shared by the image view and its navigator: a percentage maps
// picture pixels to screen pixels and back, truncating toward zero. A percentage of 0
// passes values through unchanged, so a navigator too small to scale still works.
#pragma once

#include <cstdint>

namespace korimo {

inline int32_t toScreenPercent(int32_t value, int32_t percent)
{
    return percent == 0 ? value : int32_t(int64_t(percent) * value / 100);
}

inline int32_t toImagePercent(int32_t value, int32_t percent)
{
    return percent == 0 ? value : int32_t(int64_t(value) * 100 / percent);
}

// Clamps like the original range helper: when hi < lo, hi wins.
inline int32_t clampRange(int32_t value, int32_t lo, int32_t hi)
{
    if (value < lo)
        value = lo;
    if (value > hi)
        value = hi;
    return value;
}

} // namespace korimo
