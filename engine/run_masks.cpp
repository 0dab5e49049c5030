// Masks that rearrange pixels in fixed runs: the glass masks, the Q0 mask built on them,
// and the Win mask.
#include "engine/mask_support.h"
#include "engine/masks.h"
#include "engine/pixel_words.h"

#include <algorithm>
#include <utility>

namespace korimo {

using masks::regionBit;
using masks::regionRow;
using masks::swapPixels;

namespace {

// Runs of 8 (the Q0 mask and the default glass width) are reversed in registers.
void reverseRunOf8(uint8_t *run)
{
    uint32_t p[8];
    masks::loadPixels(run, p);
    const uint32_t reversed[8] = { p[7], p[6], p[5], p[4], p[3], p[2], p[1], p[0] };
    masks::storeWords(run, masks::packPixels(reversed));
}

void reverseRun(uint8_t *first, int32_t n)
{
    for (uint8_t *last = first + size_t(n - 1) * 3; first < last; first += 3, last -= 3)
        swapPixels(first, last);
}

} // namespace

void ReverseRowRuns(EditImage &img, int32_t n)
{
    Rect r;
    // A run of one pixel reverses to itself; below that there are no runs.
    if (n < 2 || !masks::clipWorkRect(img, r))
        return;
    const int32_t usable = r.width() - r.width() % n;
    uint8_t *pixels = img.currentPixels();
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const uint8_t *region = regionRow(img, y);
        uint8_t *row = pixels + img.pixelOffset(r.left, y);
        for (int32_t s = 0; s < usable; s += n) {
            if (!regionBit(region, r.left + s))
                continue;
            if (n == 8)
                reverseRunOf8(row + size_t(s) * 3);
            else
                reverseRun(row + size_t(s) * 3, n);
        }
    }
}

void ReverseColumnRuns(EditImage &img, int32_t n)
{
    Rect r;
    if (n < 2 || !masks::clipWorkRect(img, r))
        return;
    const int32_t usable = r.height() - r.height() % n;
    uint8_t *pixels = img.currentPixels();
    // Rows are exchanged whole, so each run of columns whose first pixels lie in the
    // region moves as one span.
    for (int32_t s = 0; s < usable; s += n) {
        const int32_t top = r.top + s;
        const uint8_t *region = regionRow(img, top);
        for (int32_t k = 0; k < n / 2; ++k) {
            uint8_t *upper = pixels + img.pixelOffset(0, top + k);
            uint8_t *lower = pixels + img.pixelOffset(0, top + n - 1 - k);
            masks::forEachRegionRun(region, r.left, r.right, [&](int32_t x, int32_t count) {
                std::swap_ranges(
                    upper + size_t(x) * 3, upper + size_t(x + count) * 3, lower + size_t(x) * 3);
            });
        }
    }
}

void ApplyQ0Mask(EditImage &img)
{
    ReverseRowRuns(img, 8);
    ReverseColumnRuns(img, 8);
    img.RestoreOutsideRegion();
    InvertColours(img);
}

namespace {

// index -> source offset of the Win mask; it is its own inverse.
constexpr int kWinPermutation[16] = { 12, 8, 6, 15, 9, 13, 2, 11, 1, 4, 14, 7, 0, 5, 10, 3 };

// Bit 15 - i set when pixel x0 + i takes its partner's value.
uint32_t winTakers(const uint8_t *region, int32_t x0)
{
    if (!region)
        return 0xFFFF;
    uint32_t bits = 0;
    for (int i = 0; i < 16; ++i)
        bits = (bits << 1) | (regionBit(region, x0 + i) ? 1u : 0u);
    return bits;
}

// A group wholly inside the region: the permutation with constant indexes.
template <size_t... I>
masks::PixelWords<16> permutedGroup(const uint32_t (&old)[16], std::index_sequence<I...>)
{
    const uint32_t out[16] = { old[kWinPermutation[I]]... };
    return masks::packPixels(out);
}

masks::PixelWords<16> partlyPermutedGroup(const uint32_t (&old)[16], uint32_t takers)
{
    uint32_t out[16];
    for (int i = 0; i < 16; ++i)
        out[i] = (takers >> (15 - i)) & 1 ? old[kWinPermutation[i]] : old[i];
    return masks::packPixels(out);
}

} // namespace

void ApplyWinMask(EditImage &img)
{
    Rect r;
    if (!masks::clipWorkRect(img, r))
        return;
    uint8_t *pixels = img.currentPixels();
    for (int32_t y = r.top; y < r.bottom; ++y) {
        const uint8_t *region = regionRow(img, y);
        for (int32_t x0 = r.left; x0 + 16 <= r.right; x0 += 16) {
            const uint32_t takers = winTakers(region, x0);
            if (!takers)
                continue;
            // The whole group is read before any of it is written.
            uint8_t *group = pixels + img.pixelOffset(x0, y);
            uint32_t old[16];
            masks::loadPixels(group, old);
            masks::storeWords(group,
                takers == 0xFFFF ? permutedGroup(old, std::make_index_sequence<16>())
                                 : partlyPermutedGroup(old, takers));
        }
    }
}

} // namespace korimo
