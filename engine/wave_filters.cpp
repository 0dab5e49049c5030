// The wave filters: rows (or columns) shifted along a sine wave of amplitude 15 pixels
// and a period of 9 pi, read from the Snapshot.
#include "engine/filters.h"
#include "engine/pixel_loops.h"

#include <array>
#include <cmath>

namespace korimo {

namespace {

double waveShift(int32_t t)
{
    return 15.0 * std::sin(double(t) * 2.0 / 9.0);
}

// Only the final difference is truncated toward zero, as the picture's look depends on it.
int32_t shiftedIndex(int32_t i, double shift, int32_t limit)
{
    return std::clamp(int32_t(double(i) - shift), 0, limit - 1);
}

void copyPixel(uint8_t *dst, const uint8_t *src)
{
    dst[0] = src[0];
    dst[1] = src[1];
    dst[2] = src[2];
}

} // namespace

void WaveHorizontal(EditImage &img)
{
    const Rect area = clipWorkRect(img);
    const uint8_t *snap = img.Snapshot.data();
    int32_t shiftRow = -1;
    double shift = 0;
    forEachRegionPixel(img, area, [&](int32_t x, int32_t y, uint8_t *out) {
        if (y != shiftRow) { // one sine per row
            shiftRow = y;
            shift = waveShift(y - area.top);
        }
        copyPixel(out, snap + img.pixelOffset(shiftedIndex(x, shift, img.Width), y));
    });
}

void WaveVertical(EditImage &img)
{
    const Rect area = clipWorkRect(img);
    const uint8_t *snap = img.Snapshot.data();
    uint8_t *pixels = img.currentPixels();
    // Columns are taken in bands whose shifts fit on the stack, so each sine is computed
    // once per column while the rows are still walked in memory order.
    constexpr int32_t kBand = 256;
    std::array<double, kBand> shifts;
    for (int32_t left = area.left; left < area.right; left += kBand) {
        const int32_t right = std::min(left + kBand, area.right);
        for (int32_t x = left; x < right; ++x)
            shifts[size_t(x - left)] = waveShift(x - area.left);
        for (int32_t y = area.top; y < area.bottom; ++y) {
            const RegionRow region(img, y);
            uint8_t *out = pixels + img.pixelOffset(left, y);
            for (int32_t x = left; x < right; ++x, out += 3) {
                if (!region.contains(x))
                    continue;
                const int32_t sy = shiftedIndex(y, shifts[size_t(x - left)], img.Height);
                copyPixel(out, snap + img.pixelOffset(x, sy));
            }
        }
    }
}

} // namespace korimo
