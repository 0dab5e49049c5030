// The FL mask and the spiral walk it exchanges blocks along.
#include "engine/mask_support.h"
#include "engine/masks.h"

#include <algorithm>

namespace korimo {

int64_t SpiralWalk::ringLength(int32_t ring) const
{
    const int64_t w = m_cols - 2 * ring;
    const int64_t h = m_rows - 2 * ring;
    if (w == 1 || h == 1)
        return w * h;
    return 2 * (w - 1) + 2 * (h - 1);
}

SpiralWalk::Position SpiralWalk::last() const
{
    const int32_t rings = (std::min(m_cols, m_rows) + 1) / 2;
    if (rings <= 0)
        return {};
    return { rings - 1, ringLength(rings - 1) - 1 };
}

void SpiralWalk::next(Position &p) const
{
    if (++p.offset == ringLength(p.ring)) {
        ++p.ring;
        p.offset = 0;
    }
}

void SpiralWalk::previous(Position &p) const
{
    if (p.offset == 0) {
        --p.ring;
        p.offset = ringLength(p.ring);
    }
    --p.offset;
}

int32_t SpiralWalk::block(const Position &p) const
{
    const int32_t c = p.ring;
    const int32_t w = m_cols - 2 * c;
    const int32_t h = m_rows - 2 * c;
    const int32_t k = int32_t(p.offset);
    int32_t col, row;
    if (h == 1) { // one block high: left to right
        col = c + k;
        row = c;
    } else if (w == 1) { // one block wide: bottom to top
        col = c;
        row = c + h - 1 - k;
    } else if (k < w - 1) { // bottom row, rightward
        col = c + k;
        row = c + h - 1;
    } else if (k < w - 1 + h - 1) { // right column, upward
        col = c + w - 1;
        row = c + h - 1 - (k - (w - 1));
    } else if (k < 2 * (w - 1) + h - 1) { // top row, leftward
        col = c + w - 1 - (k - (w - 1) - (h - 1));
        row = c;
    } else { // left column, downward
        col = c;
        row = c + (k - 2 * (w - 1) - (h - 1));
    }
    return row * m_cols + col;
}

namespace {

// Exchanges two distinct blocks, inverting every byte on the way. 8x8 pixels of three
// bytes are eight rows of three 64-bit words.
void swapInvertBlocks(uint8_t *a, uint8_t *b, size_t stride)
{
    for (int row = 0; row < 8; ++row, a += stride, b += stride) {
        for (int i = 0; i < 24; ++i) {
            const uint8_t t = a[i];
            a[i] = uint8_t(~b[i]);
            b[i] = uint8_t(~t);
        }
    }
}

} // namespace

void ApplyFLMask(EditImage &img)
{
    masks::BlockGrid grid;
    if (!masks::cutToBlocks(img, grid))
        return;
    const SpiralWalk walk(grid.cols, grid.rows);
    SpiralWalk::Position front = walk.first();
    SpiralWalk::Position back = walk.last();
    const int64_t pairs = walk.size() / 2;
    for (int64_t i = 0; i < pairs; ++i) {
        swapInvertBlocks(grid.block(walk.block(front)), grid.block(walk.block(back)), grid.stride);
        walk.next(front);
        walk.previous(back);
    }
    img.RestoreOutsideRegion();
}

} // namespace korimo
