// The CP mask's block exchanges. The recolouring is the same function for every pixel,
// so it is done while the blocks are exchanged: one pass over the rectangle instead of two.
#include "engine/cp_mask.h"

#include "engine/mask_support.h"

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
    const std::vector<int32_t> order = BuildCPOrder(n, code);
    if (order.empty())
        return;
    for (int32_t k = 0, j = n - 1; j > k; ++k, --j) {
        const int32_t a = order[size_t(k)], b = order[size_t(j)];
        if ((a ^ b) & 1)
            exchangeTransposedBlocks(grid.block(a), grid.block(b), grid.stride);
        else
            exchangeBlocks(grid.block(a), grid.block(b), grid.stride);
    }
    if (n & 1)
        recolourBlock(grid.block(order[size_t(n - 1) / 2]), grid.stride);
    img.RestoreOutsideRegion();
}

} // namespace korimo
