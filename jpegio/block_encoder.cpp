#include "jpegio/block_encoder.h"

#include <algorithm>
#include <cstdlib>

namespace korimo {

QuantTable::QuantTable(const std::array<uint16_t, 64> &table) : value(table)
{
    // x / q == (x * m) >> s exactly for 0 <= x < 2^15 with m = ceil(2^s / q), s = 15 +
    // ceil(log2 q); the coefficients after the shift by 20 stay far below 2^15.
    for (size_t i = 0; i < 64; ++i) {
        const uint32_t q = table[i];
        int l = 0;
        while ((1u << l) < q)
            ++l;
        const int s = 15 + l;
        shift[i] = uint8_t(s);
        reciprocal[i] = uint32_t(((uint64_t(1) << s) + q - 1) / q);
    }
}

ScanCoder::ScanCoder(int quality)
{
    quant[0] = QuantTable(scaledQuantTable(kLuminanceQuant, quality));
    quant[1] = QuantTable(scaledQuantTable(kChrominanceQuant, quality));
    quant[2] = quant[1];
}

static inline void convertPixel(const uint8_t *p, int32_t *y, int32_t *cb, int32_t *cr)
{
    const int32_t b = p[0], g = p[1], r = p[2];
    *y = ((19595 * r + 38470 * g + 7471 * b + 32768) >> 16) - 128;
    *cb = (32768 * b - 11059 * r - 21709 * g + 32768) >> 16;
    *cr = (32768 * r - 27439 * g - 5329 * b + 32768) >> 16;
}

void gatherBlock(const uint8_t *pixels, int32_t width, int32_t height, int32_t bx, int32_t by,
                 BlockPlanes &out)
{
    const size_t stride = size_t(width) * 3;
    const int32_t x0 = bx * 8, y0 = by * 8;
    if (x0 + 8 <= width && y0 + 8 <= height) {
        for (int row = 0; row < 8; ++row) {
            const uint8_t *p = pixels + size_t(y0 + row) * stride + size_t(x0) * 3;
            for (int col = 0; col < 8; ++col, p += 3) {
                const int i = row * 8 + col;
                convertPixel(p, &out.y[i], &out.cb[i], &out.cr[i]);
            }
        }
        return;
    }
    for (int row = 0; row < 8; ++row) {
        const int32_t sy = std::min(y0 + row, height - 1);
        for (int col = 0; col < 8; ++col) {
            const int32_t sx = std::min(x0 + col, width - 1);
            const int i = row * 8 + col;
            convertPixel(pixels + size_t(sy) * stride + size_t(sx) * 3, &out.y[i], &out.cb[i],
                         &out.cr[i]);
        }
    }
}

namespace {

struct DctTables
{
    alignas(32) int32_t c[8][8]; // C[u][x]
    alignas(32) int32_t ct[8][8]; // C transposed: ct[x][u] = C[u][x]
    DctTables()
    {
        const auto &m = dctMatrix();
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x) {
                c[u][x] = m[size_t(u)][size_t(x)];
                ct[x][u] = m[size_t(u)][size_t(x)];
            }
    }
};

const DctTables &dctTables()
{
    static const DctTables t;
    return t;
}

} // namespace

// The products stay exact in 32 bits: |f| <= 128 and the row sums of |C| stay below 2900.
__attribute__((target_clones("avx2", "default"))) void
forwardDctQuantize(const int32_t in[64], const QuantTable &quant, int16_t outZigZag[64])
{
    const DctTables &t = dctTables();
    alignas(32) int32_t tmp[64];
    alignas(32) int32_t coef[64];
    // First pass: tmp[u][j] = sum over i of C[u][i] * f[i][j].
    for (int u = 0; u < 8; ++u) {
        int32_t acc[8] = { 0, 0, 0, 0, 0, 0, 0, 0 };
        for (int i = 0; i < 8; ++i) {
            const int32_t c = t.c[u][i];
            for (int j = 0; j < 8; ++j)
                acc[j] += c * in[i * 8 + j];
        }
        for (int j = 0; j < 8; ++j)
            tmp[u * 8 + j] = acc[j];
    }
    // Second pass: F[u][v] = sum over j of tmp[u][j] * C[v][j].
    for (int u = 0; u < 8; ++u) {
        int32_t acc[8] = { 0, 0, 0, 0, 0, 0, 0, 0 };
        for (int j = 0; j < 8; ++j) {
            const int32_t a = tmp[u * 8 + j];
            for (int v = 0; v < 8; ++v)
                acc[v] += a * t.ct[j][v];
        }
        for (int v = 0; v < 8; ++v)
            coef[u * 8 + v] = acc[v];
    }
    // Shift, then divide with truncation toward zero by multiplying with the reciprocal.
    for (int i = 0; i < 64; ++i) {
        const int32_t v = coef[i] >> 20;
        const uint32_t a = uint32_t(v < 0 ? -v : v);
        const int32_t q = int32_t((a * quant.reciprocal[size_t(i)]) >> quant.shift[size_t(i)]);
        coef[i] = v < 0 ? -q : q;
    }
    for (int k = 0; k < 64; ++k)
        outZigZag[k] = int16_t(coef[kZigZag[size_t(k)]]);
}

} // namespace korimo
