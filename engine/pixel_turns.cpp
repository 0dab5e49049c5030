#include "engine/pixel_turns.h"

#include <algorithm>
#include <cstddef>

namespace korimo {

void turnPixels(const uint8_t *src, int32_t width, int32_t height, uint8_t *dst, int direction)
{
    const int32_t newWidth = height;
    const int32_t newHeight = width;
    const ptrdiff_t srcStride = ptrdiff_t(width) * 3;
    // One destination row walks a source column; square tiles keep the rows of both
    // pictures that a tile touches in the cache.
    constexpr int32_t kTile = 64;
    for (int32_t ty = 0; ty < newHeight; ty += kTile) {
        const int32_t yEnd = std::min(ty + kTile, newHeight);
        for (int32_t tx = 0; tx < newWidth; tx += kTile) {
            const int32_t xEnd = std::min(tx + kTile, newWidth);
            for (int32_t y = ty; y < yEnd; ++y) {
                uint8_t *out = dst + (ptrdiff_t(y) * newWidth + tx) * 3;
                const uint8_t *in;
                ptrdiff_t step;
                if (direction == 0) {
                    in = src + ptrdiff_t(height - 1 - tx) * srcStride + ptrdiff_t(y) * 3;
                    step = -srcStride;
                } else {
                    in = src + ptrdiff_t(tx) * srcStride + ptrdiff_t(width - 1 - y) * 3;
                    step = srcStride;
                }
                for (int32_t x = tx; x < xEnd; ++x, out += 3, in += step) {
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
