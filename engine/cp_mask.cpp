// The CP mask's block exchanges. The recolouring is the same function for every pixel,
// so it is done while the blocks are exchanged: one pass over the rectangle instead of two.
#include "engine/cp_mask.h"

#include "engine/mask_support.h"
#include "engine/pixel_words.h"

#include <new>

namespace korimo {

namespace {

// A block row: eight pixels, 24 bytes, as three words, so that recolouring a row takes a
// few shifts and masks instead of 24 byte moves.
using BlockRow = masks::PixelWords<8>;

// The bytes of one channel (0 blue, 1 green, 2 red) within word k of a block row.
constexpr uint64_t channelBytes(int k, int channel)
{
    uint64_t mask = 0;
    for (int j = 0; j < 8; ++j)
        if ((8 * k + j) % 3 == channel)
            mask |= uint64_t(0xFF) << (8 * j);
    return mask;
}

struct ChannelMasks
{
    uint64_t blue, green, red;
};
constexpr ChannelMasks kChannels[3] = {
    { channelBytes(0, 0), channelBytes(0, 1), channelBytes(0, 2) },
    { channelBytes(1, 0), channelBytes(1, 1), channelBytes(1, 2) },
    { channelBytes(2, 0), channelBytes(2, 1), channelBytes(2, 2) },
};

// Every byte inverted; green takes the byte after it (red), red the byte before it (green).
inline BlockRow recoloured(const BlockRow &x)
{
    const uint64_t next[3]
        = { (x.w[0] >> 8) | (x.w[1] << 56), (x.w[1] >> 8) | (x.w[2] << 56), x.w[2] >> 8 };
    const uint64_t previous[3]
        = { x.w[0] << 8, (x.w[1] << 8) | (x.w[0] >> 56), (x.w[2] << 8) | (x.w[1] >> 56) };
    BlockRow out;
    for (int k = 0; k < 3; ++k)
        out.w[k] = ~((x.w[k] & kChannels[k].blue) | (next[k] & kChannels[k].green)
            | (previous[k] & kChannels[k].red));
    return out;
}

inline BlockRow loadRow(const uint8_t *from)
{
    return masks::loadWords<8>(from);
}

inline void storeRow(uint8_t *to, const BlockRow &row)
{
    masks::storeWords(to, row);
}

// Column s of a block as a row: pixel r of the result is pixel (r, s) of the block.
inline BlockRow loadColumn(const uint8_t *block, size_t stride, int s)
{
    uint32_t p[8];
    for (int r = 0; r < 8; ++r)
        p[r] = masks::loadPixel(block + size_t(r) * stride, s);
    return masks::packPixels(p);
}

// Both blocks of a pair are read whole before either is written, so the rows of the far
// block are asked for together rather than one pixel at a time.
void exchangeBlocks(uint8_t *a, uint8_t *b, size_t stride)
{
    BlockRow toA[8], toB[8];
    for (int r = 0; r < 8; ++r) {
        toA[r] = recoloured(loadRow(b + size_t(r) * stride));
        toB[r] = recoloured(loadRow(a + size_t(r) * stride));
    }
    for (int r = 0; r < 8; ++r) {
        storeRow(a + size_t(r) * stride, toA[r]);
        storeRow(b + size_t(r) * stride, toB[r]);
    }
}

// Exchanging two blocks and transposing both: row r of each becomes column r of the other.
// (A loop over r, not unrolled by hand: the unrolled form is larger and measurably slower.)
void exchangeTransposedBlocks(uint8_t *a, uint8_t *b, size_t stride)
{
    BlockRow toA[8], toB[8];
    for (int r = 0; r < 8; ++r) {
        toA[r] = recoloured(loadColumn(b, stride, r));
        toB[r] = recoloured(loadColumn(a, stride, r));
    }
    for (int r = 0; r < 8; ++r) {
        storeRow(a + size_t(r) * stride, toA[r]);
        storeRow(b + size_t(r) * stride, toB[r]);
    }
}

void prefetchBlock(const uint8_t *block, size_t stride)
{
    for (int row = 0; row < 8; ++row, block += stride) {
        __builtin_prefetch(block, 1);
        __builtin_prefetch(block + 23, 1);
    }
}

void recolourBlock(uint8_t *a, size_t stride)
{
    for (int r = 0; r < 8; ++r)
        storeRow(a + size_t(r) * stride, recoloured(loadRow(a + size_t(r) * stride)));
}

} // namespace

void ApplyCPMask(EditImage &img, std::string_view code)
{
    masks::BlockGrid grid;
    if (!masks::cutToBlocks(img, grid))
        return;
    if (code.empty() || code.size() > kMaxCPCodeBytes)
        return;
    const int32_t n = int32_t(grid.count());
    std::vector<int32_t> partner;
    {
        const std::vector<int32_t> order = BuildCPOrder(n, code);
        if (order.empty())
            return;
        // The pairs are disjoint, so they may be exchanged in any order: by the position
        // of their first block, one side of every exchange walks the picture in order and
        // only the other side jumps.
        try {
            partner.resize(size_t(n));
        } catch (const std::bad_alloc &) {
            return;
        }
        for (int32_t k = 0, j = n - 1; k <= j; ++k, --j) {
            partner[size_t(order[size_t(k)])] = order[size_t(j)];
            partner[size_t(order[size_t(j)])] = order[size_t(k)];
        }
    }
    // The jumping side misses the cache; asking for it a few blocks ahead hides most of that.
    constexpr int32_t kAhead = 8;
    for (int32_t a = 0, col = 0, row = 0; a < n; ++a) {
        if (a + kAhead < n && partner[size_t(a + kAhead)] > a + kAhead)
            prefetchBlock(grid.block(partner[size_t(a + kAhead)]), grid.stride);
        uint8_t *block = grid.at(col, row);
        if (++col == grid.cols) {
            col = 0;
            ++row;
        }
        const int32_t b = partner[size_t(a)];
        if (b < a)
            continue;
        if (b == a)
            recolourBlock(block, grid.stride);
        else if ((a ^ b) & 1)
            exchangeTransposedBlocks(block, grid.block(b), grid.stride);
        else
            exchangeBlocks(block, grid.block(b), grid.stride);
    }
    img.RestoreOutsideRegion();
}

} // namespace korimo
