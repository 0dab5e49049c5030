#include "engine/gamma_table.h"

#include <cmath>

namespace korimo {

GammaTable MakeGammaTable(double gamma)
{
    GammaTable table {};
    // Extended precision, truncated: entries that land just below a whole number in
    // double arithmetic would otherwise come out one higher or lower than intended.
    const long double exponent = 1.0L / static_cast<long double>(gamma);
    for (int i = 0; i < 256; ++i) {
        const long double v = 255.0L * std::pow(static_cast<long double>(i) / 255.0L, exponent);
        table[size_t(i)] = uint8_t(std::trunc(v));
    }
    return table;
}

} // namespace korimo
