// Fuzzes the bitmap reader: any bytes as a .bmp file. A picture it accepts has the size
// its header declares and pixels for all of it.
#include "jpegio/bitmap_reader.h"
#include "jpegio/decode_budget.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    korimo::setDecodeBudgetBytes(int64_t(48) << 20);
    korimo::DecodedImage out;
    if (korimo::decodeBitmapMemory(data, size, out) != korimo::ReadFailure::None)
        return 0;
    if (out.Width <= 0 || out.Height <= 0
        || out.Pixels.Pixels.size() != size_t(out.Width) * size_t(out.Height) * 3)
        std::abort();
    return 0;
}
