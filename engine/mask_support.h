// Shared plumbing of the masks: the rectangle a mask may touch, the 8x8 block grid of
// the FL and CP masks, and runs of region pixels along a row.
#pragma once

#include "engine/edit_image.h"

#include <cstdint>

namespace korimo::masks {

// WorkRect cut to the picture, so that no mask reads or writes outside it. Returns
// false, leaving WorkRect as it was, when no pixel of it lies inside the picture;
// otherwise WorkRect becomes the cut rectangle.
bool clipWorkRect(EditImage &img, Rect &rect);

// The whole 8x8 blocks of WorkRect, anchored at its top-left corner.
struct BlockGrid
{
    uint8_t *origin = nullptr; // top-left pixel of block 0 in the current layer
    size_t stride = 0;
    int32_t cols = 0;
    int32_t rows = 0;

    int64_t count() const { return int64_t(cols) * rows; }
    uint8_t *at(int32_t col, int32_t row) const
    {
        return origin + size_t(row) * 8 * stride + size_t(col) * 24;
    }
    // Block numbers stay below 2^29 / 64, so 32-bit division (much cheaper) is enough.
    uint8_t *block(int32_t b) const
    {
        return at(int32_t(uint32_t(b) % uint32_t(cols)), int32_t(uint32_t(b) / uint32_t(cols)));
    }
};

// Fills grid and cuts WorkRect to whole blocks. Returns false, leaving WorkRect as it
// was, when the rectangle is narrower or lower than one block.
bool cutToBlocks(EditImage &img, BlockGrid &grid);

// The region bits of row y of the current layer, or null on the base (all inside).
inline const uint8_t *regionRow(const EditImage &img, int32_t y)
{
    return img.CurrentLayer
        ? img.CurrentLayer->RegionMask.data() + size_t(y) * size_t(img.MaskRowBytes)
        : nullptr;
}

inline bool regionBit(const uint8_t *row, int32_t x)
{
    return !row || (row[x >> 3] & (0x80 >> (x & 7)));
}

// Calls fn(x, count) for each maximal run of set bits of a region row within
// [left, right); a null row is one run. Whole mask bytes are skipped eight at a time.
template <typename Fn>
void forEachRegionRun(const uint8_t *row, int32_t left, int32_t right, Fn &&fn)
{
    if (!row) {
        if (right > left)
            fn(left, right - left);
        return;
    }
    int32_t x = left;
    while (x < right) {
        while (x < right && !regionBit(row, x))
            x += ((x & 7) == 0 && row[x >> 3] == 0) ? 8 : 1;
        if (x >= right)
            return;
        const int32_t start = x;
        while (x < right && regionBit(row, x))
            x += ((x & 7) == 0 && row[x >> 3] == 0xFF) ? 8 : 1;
        x = x < right ? x : right;
        fn(start, x - start);
    }
}

// Calls fn(pixels, count) for each run of region pixels of the rectangle, row by row.
template <typename Fn> void forEachRegionSpan(EditImage &img, const Rect &rect, Fn &&fn)
{
    uint8_t *pixels = img.currentPixels();
    for (int32_t y = rect.top; y < rect.bottom; ++y) {
        uint8_t *row = pixels + img.pixelOffset(0, y);
        forEachRegionRun(regionRow(img, y), rect.left, rect.right,
            [&](int32_t x, int32_t count) { fn(row + size_t(x) * 3, count); });
    }
}

inline void swapPixels(uint8_t *a, uint8_t *b)
{
    const uint8_t b0 = a[0], b1 = a[1], b2 = a[2];
    a[0] = b[0];
    a[1] = b[1];
    a[2] = b[2];
    b[0] = b0;
    b[1] = b1;
    b[2] = b2;
}

} // namespace korimo::masks
