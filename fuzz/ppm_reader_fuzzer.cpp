// Fuzzes the PPM reader: any bytes as a .ppm file. A picture it accepts has the size its
// header declares, and its samples came from the file.
#include "jpegio/decode_budget.h"
#include "jpegio/ppm_reader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    korimo::setDecodeBudgetBytes(int64_t(48) << 20);
    korimo::DecodedImage out;
    if (korimo::decodePpmMemory(data, size, out) != korimo::ReadFailure::None)
        return 0;
    const size_t samples = size_t(out.Width) * size_t(out.Height) * 3;
    if (out.Width <= 0 || out.Height <= 0 || out.Pixels.Pixels.size() != samples || samples > size)
        std::abort();
    return 0;
}
