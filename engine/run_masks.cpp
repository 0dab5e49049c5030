// Masks that rearrange pixels in fixed runs: the glass masks, the Q0 mask built on them,
// and the Win mask.
#include "engine/mask_support.h"
#include "engine/masks.h"

#include <algorithm>

namespace korimo {

using masks::regionBit;
using masks::regionRow;
using masks::swapPixels;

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
            uint8_t *first = row + size_t(s) * 3;
            uint8_t *last = first + size_t(n - 1) * 3;
            for (; first < last; first += 3, last -= 3)
                swapPixels(first, last);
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

// The permutation as its eight exchanges, so a group is rearranged in place.
struct WinPairs
{
    int first[8];
    int second[8];
    constexpr WinPairs()
        : first()
        , second()
    {
        int k = 0;
        for (int i = 0; i < 16; ++i) {
            if (kWinPermutation[i] > i) {
                first[k] = i;
                second[k] = kWinPermutation[i];
                ++k;
            }
        }
    }
};
constexpr WinPairs kWinPairs;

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
            uint8_t *group = pixels + img.pixelOffset(x0, y);
            for (int k = 0; k < 8; ++k) {
                const int i = kWinPairs.first[k], j = kWinPairs.second[k];
                uint8_t *pi = group + i * 3;
                uint8_t *pj = group + j * 3;
                const bool takeI = regionBit(region, x0 + i);
                const bool takeJ = regionBit(region, x0 + j);
                if (takeI && takeJ) {
                    swapPixels(pi, pj);
                } else if (takeI) {
                    std::copy(pj, pj + 3, pi);
                } else if (takeJ) {
                    std::copy(pi, pi + 3, pj);
                }
            }
        }
    }
}

} // namespace korimo
