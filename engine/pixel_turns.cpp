#include "engine/pixel_turns.h"

#include <algorithm>
#include <cstddef>

namespace korimo {

void turnPixels(const uint8_t *src, int32_t width, int32_t height, uint8_t *dst, int direction)
{
    const ptrdiff_t dstStride = ptrdiff_t(height) * 3;
    // Source rows are read in order and written down a destination column; square tiles
    // keep the destination rows a tile touches in the cache.
    constexpr int32_t kTile = 32;
    for (int32_t ty = 0; ty < height; ty += kTile) {
        const int32_t yEnd = std::min(ty + kTile, height);
        for (int32_t tx = 0; tx < width; tx += kTile) {
            const int32_t xEnd = std::min(tx + kTile, width);
            for (int32_t y = ty; y < yEnd; ++y) {
                const uint8_t *in = src + (ptrdiff_t(y) * width + tx) * 3;
                // Source (x, y) goes to (height - 1 - y, x) clockwise, (y, width - 1 - x)
                // counter-clockwise.
                uint8_t *out;
                ptrdiff_t step;
                if (direction == 0) {
                    out = dst + ptrdiff_t(tx) * dstStride + ptrdiff_t(height - 1 - y) * 3;
                    step = dstStride;
                } else {
                    out = dst + ptrdiff_t(width - 1 - tx) * dstStride + ptrdiff_t(y) * 3;
                    step = -dstStride;
                }
                for (int32_t x = tx; x < xEnd; ++x, in += 3, out += step) {
                    out[0] = in[0];
                    out[1] = in[1];
                    out[2] = in[2];
                }
            }
        }
    }
}

void mirrorPixels(uint8_t *pixels, int32_t width, int32_t height)
{
    for (int32_t y = 0; y < height; ++y) {
        uint8_t *row = pixels + ptrdiff_t(y) * width * 3;
        for (int32_t k = 0, m = width - 1; k < m; ++k, --m)
            std::swap_ranges(
                row + ptrdiff_t(k) * 3, row + ptrdiff_t(k) * 3 + 3, row + ptrdiff_t(m) * 3);
    }
}

void flipPixels(uint8_t *pixels, int32_t width, int32_t height)
{
    const ptrdiff_t stride = ptrdiff_t(width) * 3;
    for (int32_t k = 0, m = height - 1; k < m; ++k, --m)
        std::swap_ranges(pixels + k * stride, pixels + (k + 1) * stride, pixels + m * stride);
}

} // namespace korimo
