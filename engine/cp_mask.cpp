// The CP mask's block exchanges. The recolouring is the same function for every pixel,
// so it is done while the blocks are exchanged: one pass over the rectangle instead of two.
#include "engine/cp_mask.h"

#include "engine/mask_support.h"

#include <new>

namespace korimo {

namespace {

// Blue inverted; green and red inverted and exchanged.
inline void recolourInto(uint8_t *to, uint8_t b, uint8_t g, uint8_t r)
{
    to[0] = uint8_t(~b);
    to[1] = uint8_t(~r);
    to[2] = uint8_t(~g);
}

inline void exchangeRecoloured(uint8_t *p, uint8_t *q)
{
    const uint8_t b = p[0], g = p[1], r = p[2];
    recolourInto(p, q[0], q[1], q[2]);
    recolourInto(q, b, g, r);
}

void exchangeBlocks(uint8_t *a, uint8_t *b, size_t stride)
{
    for (int row = 0; row < 8; ++row, a += stride, b += stride)
        for (int s = 0; s < 24; s += 3)
            exchangeRecoloured(a + s, b + s);
}

// Exchanging two blocks and transposing both is one exchange of (r, s) with (s, r).
void exchangeTransposedBlocks(uint8_t *a, uint8_t *b, size_t stride)
{
    for (size_t r = 0; r < 8; ++r)
        for (size_t s = 0; s < 8; ++s)
            exchangeRecoloured(a + r * stride + s * 3, b + s * stride + r * 3);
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
    for (int row = 0; row < 8; ++row, a += stride)
        for (int s = 0; s < 24; s += 3)
            recolourInto(a + s, a[s], a[s + 1], a[s + 2]);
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
