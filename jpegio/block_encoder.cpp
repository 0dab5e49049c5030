#include "jpegio/block_encoder.h"

#include <algorithm>

#include <immintrin.h>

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
        shift[i] = uint32_t(s);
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

// The 8-lane vector helpers below are always inlined, so their by-value vectors never
// cross a real call whose ABI would depend on AVX being enabled.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

typedef int32_t v8si __attribute__((vector_size(32)));
typedef uint32_t v8su __attribute__((vector_size(32)));

__attribute__((always_inline)) inline v8si load8(const int32_t *p)
{
    v8si v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

__attribute__((always_inline)) inline void store8(int32_t *p, v8si v)
{
    std::memcpy(p, &v, sizeof v);
}

struct DctTables
{
    alignas(32) int32_t c[8][8]; // C[u][x]
    v8si columns[8]; // columns[j] = (C[0][j], C[1][j], ..., C[7][j])
    DctTables()
    {
        const auto &m = dctMatrix();
        for (int u = 0; u < 8; ++u)
            for (int x = 0; x < 8; ++x) {
                c[u][x] = m[size_t(u)][size_t(x)];
                columns[x][u] = m[size_t(u)][size_t(x)];
            }
    }
};

const DctTables &dctTables()
{
    static const DctTables t;
    return t;
}

} // namespace

namespace {

// Converts pixels [0, count) of one row, count a multiple of 8.
using RowConverter = void (*)(const uint8_t *, int32_t, int32_t *, int32_t *, int32_t *);

__attribute__((always_inline)) inline void convert8(const v8si &b, const v8si &g,
                                                    const v8si &r, int32_t *y, int32_t *cb,
                                                    int32_t *cr)
{
    store8(y, ((19595 * r + 38470 * g + 7471 * b + 32768) >> 16) - 128);
    store8(cb, (32768 * b - 11059 * r - 21709 * g + 32768) >> 16);
    store8(cr, (32768 * r - 27439 * g - 5329 * b + 32768) >> 16);
}

void convertRowGeneric(const uint8_t *src, int32_t count, int32_t *y, int32_t *cb, int32_t *cr)
{
    for (int32_t x = 0; x < count; x += 8) {
        const uint8_t *p = src + size_t(x) * 3;
        const v8si b = { p[0], p[3], p[6], p[9], p[12], p[15], p[18], p[21] };
        const v8si g = { p[1], p[4], p[7], p[10], p[13], p[16], p[19], p[22] };
        const v8si r = { p[2], p[5], p[8], p[11], p[14], p[17], p[20], p[23] };
        convert8(b, g, r, y + x, cb + x, cr + x);
    }
}

// Eight pixels are 24 bytes: two loads, and byte shuffles pick each colour out of them.
__attribute__((target("avx2"))) void convertRowAvx2(const uint8_t *src, int32_t count,
                                                    int32_t *y, int32_t *cb, int32_t *cr)
{
    const __m128i loB = _mm_setr_epi8(0, 3, 6, 9, 12, 15, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i hiB = _mm_setr_epi8(-1, -1, -1, -1, -1, -1, 2, 5, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i loG = _mm_setr_epi8(1, 4, 7, 10, 13, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i hiG = _mm_setr_epi8(-1, -1, -1, -1, -1, 0, 3, 6, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i loR = _mm_setr_epi8(2, 5, 8, 11, 14, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
    const __m128i hiR = _mm_setr_epi8(-1, -1, -1, -1, -1, 1, 4, 7, -1, -1, -1, -1, -1, -1, -1, -1);
    for (int32_t x = 0; x < count; x += 8) {
        const uint8_t *p = src + size_t(x) * 3;
        const __m128i lo = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        const __m128i hi = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(p + 16));
        const __m256i b = _mm256_cvtepu8_epi32(
                _mm_or_si128(_mm_shuffle_epi8(lo, loB), _mm_shuffle_epi8(hi, hiB)));
        const __m256i g = _mm256_cvtepu8_epi32(
                _mm_or_si128(_mm_shuffle_epi8(lo, loG), _mm_shuffle_epi8(hi, hiG)));
        const __m256i r = _mm256_cvtepu8_epi32(
                _mm_or_si128(_mm_shuffle_epi8(lo, loR), _mm_shuffle_epi8(hi, hiR)));
        convert8(v8si(b), v8si(g), v8si(r), y + x, cb + x, cr + x);
    }
}

} // namespace

void StripPlanes::convert(const uint8_t *pixels, int32_t width, int32_t height,
                          int32_t blockRow)
{
    static const RowConverter convertRow =
            __builtin_cpu_supports("avx2") ? convertRowAvx2 : convertRowGeneric;
    const int32_t padded = (width + 7) & ~7;
    if (m_stride != padded) {
        m_stride = padded;
        m_y.assign(size_t(padded) * 8, 0);
        m_cb.assign(size_t(padded) * 8, 0);
        m_cr.assign(size_t(padded) * 8, 0);
    }
    const size_t rowBytes = size_t(width) * 3;
    const int32_t whole = width & ~7;
    for (int row = 0; row < 8; ++row) {
        const int32_t sy = std::min(blockRow * 8 + row, height - 1);
        const uint8_t *src = pixels + size_t(sy) * rowBytes;
        int32_t *y = m_y.data() + row * m_stride;
        int32_t *cb = m_cb.data() + row * m_stride;
        int32_t *cr = m_cr.data() + row * m_stride;
        convertRow(src, whole, y, cb, cr);
        for (int32_t x = whole; x < width; ++x)
            convertPixel(src + size_t(x) * 3, y + x, cb + x, cr + x);
        for (int32_t x = width; x < padded; ++x) {
            y[x] = y[width - 1];
            cb[x] = cb[width - 1];
            cr[x] = cr[width - 1];
        }
    }
}

namespace {

// Bit k of the result for each natural-order bit of one byte of a non-zero mask: turns
// eight row masks into the zig-zag mask the Huffman coder walks.
struct ZigZagMaskTables
{
    uint64_t byRow[8][256];
    ZigZagMaskTables()
    {
        int positionOf[64];
        for (int k = 0; k < 64; ++k)
            positionOf[kZigZag[size_t(k)]] = k;
        for (int row = 0; row < 8; ++row)
            for (int bits = 0; bits < 256; ++bits) {
                uint64_t m = 0;
                for (int col = 0; col < 8; ++col)
                    if (bits & (1 << col))
                        m |= uint64_t(1) << positionOf[row * 8 + col];
                byRow[row][bits] = m;
            }
    }
};

const ZigZagMaskTables &zigZagMaskTables()
{
    static const ZigZagMaskTables t;
    return t;
}

// Second pass and quantization: F[u][v] = sum over j of T[u][j] * C[v][j], a row at a
// time, then >> 20 and the truncating division through the reciprocal.
__attribute__((always_inline)) inline void secondPassQuantize(const int32_t tmp[64],
                                                              const QuantTable &quant,
                                                              const DctTables &t, v8si out[8])
{
    for (int u = 0; u < 8; ++u) {
        v8si acc = t.columns[0] * tmp[u * 8];
        for (int j = 1; j < 8; ++j)
            acc += t.columns[j] * tmp[u * 8 + j];
        const v8si v = acc >> 20;
        const v8si sign = v >> 31;
        const v8su magnitude = v8su((v ^ sign) - sign);
        v8su recip, shift;
        std::memcpy(&recip, quant.reciprocal.data() + u * 8, sizeof recip);
        std::memcpy(&shift, quant.shift.data() + u * 8, sizeof shift);
        const v8si q = v8si((magnitude * recip) >> shift);
        out[u] = (q ^ sign) - sign;
    }
}

// The products stay exact in 32 bits: |f| <= 128 and the row sums of |C| stay below 2900.
__attribute__((always_inline)) inline void dctQuantizeRows(const int32_t *in, ptrdiff_t stride,
                                                           const QuantTable &quant,
                                                           const DctTables &t, v8si out[8])
{
    v8si rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = load8(in + i * stride);
    // First pass: T[u][j] = sum over i of C[u][i] * f[i][j], one row of T at a time.
    alignas(32) int32_t tmp[64];
    for (int u = 0; u < 8; ++u) {
        v8si acc = rows[0] * t.c[u][0];
        for (int i = 1; i < 8; ++i)
            acc += rows[i] * t.c[u][i];
        store8(tmp + u * 8, acc);
    }
    secondPassQuantize(tmp, quant, t, out);
}

// The first pass's coefficient pairs (C[u][2p], C[u][2p + 1]) as 16-bit halves of one
// 32-bit word, for multiply-and-add over two rows at once.
struct PairedCoefficients
{
    int32_t pair[8][4];
    PairedCoefficients()
    {
        const auto &m = dctMatrix();
        for (int u = 0; u < 8; ++u)
            for (int p = 0; p < 4; ++p)
                pair[u][p] = int32_t((uint32_t(uint16_t(m[size_t(u)][size_t(2 * p)])))
                                     | (uint32_t(uint16_t(m[size_t(u)][size_t(2 * p + 1)])) << 16));
    }
};

const PairedCoefficients &pairedCoefficients()
{
    static const PairedCoefficients t;
    return t;
}

// The first pass in 16-bit multiply-and-add: samples and coefficients both fit 16 bits, and
// each pair of products fits 32.
__attribute__((target("avx2"))) void firstPassAvx2(const int32_t *in, ptrdiff_t stride,
                                                   int32_t tmp[64])
{
    __m128i rows[8];
    for (int i = 0; i < 8; ++i) {
        const __m256i v = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + i * stride));
        rows[i] = _mm_packs_epi32(_mm256_castsi256_si128(v), _mm256_extracti128_si256(v, 1));
    }
    __m256i pairs[4];
    for (int p = 0; p < 4; ++p)
        pairs[p] = _mm256_set_m128i(_mm_unpackhi_epi16(rows[2 * p], rows[2 * p + 1]),
                                    _mm_unpacklo_epi16(rows[2 * p], rows[2 * p + 1]));
    const PairedCoefficients &c = pairedCoefficients();
    for (int u = 0; u < 8; ++u) {
        __m256i acc = _mm256_madd_epi16(pairs[0], _mm256_set1_epi32(c.pair[u][0]));
        for (int p = 1; p < 4; ++p)
            acc = _mm256_add_epi32(acc,
                                   _mm256_madd_epi16(pairs[p], _mm256_set1_epi32(c.pair[u][p])));
        _mm256_store_si256(reinterpret_cast<__m256i *>(tmp + u * 8), acc);
    }
}

__attribute__((always_inline)) inline uint64_t zigZagMask(const uint8_t rowBits[8])
{
    const ZigZagMaskTables &z = zigZagMaskTables();
    uint64_t mask = 0;
    for (int row = 0; row < 8; ++row)
        mask |= z.byRow[row][rowBits[row]];
    return mask & ~uint64_t(1); // the DC is coded on its own
}

__attribute__((target("avx2"))) uint64_t fdctAvx2(const int32_t *in, ptrdiff_t stride,
                                                  const QuantTable &quant, int32_t out[64])
{
    alignas(32) int32_t tmp[64];
    firstPassAvx2(in, stride, tmp);
    v8si rows[8];
    secondPassQuantize(tmp, quant, dctTables(), rows);
    uint8_t rowBits[8];
    for (int u = 0; u < 8; ++u) {
        __m256i v;
        std::memcpy(&v, &rows[u], sizeof v);
        const __m256i zero = _mm256_cmpeq_epi32(v, _mm256_setzero_si256());
        rowBits[u] = uint8_t(~_mm256_movemask_ps(_mm256_castsi256_ps(zero)));
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out + u * 8), v);
    }
    return zigZagMask(rowBits);
}

uint64_t fdctGeneric(const int32_t *in, ptrdiff_t stride, const QuantTable &quant,
                     int32_t out[64])
{
    v8si rows[8];
    dctQuantizeRows(in, stride, quant, dctTables(), rows);
    uint8_t rowBits[8];
    for (int u = 0; u < 8; ++u) {
        store8(out + u * 8, rows[u]);
        uint8_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= uint8_t((out[u * 8 + i] != 0) << i);
        rowBits[u] = bits;
    }
    return zigZagMask(rowBits);
}

using FdctFunction = uint64_t (*)(const int32_t *, ptrdiff_t, const QuantTable &, int32_t *);

FdctFunction chooseFdct()
{
    return __builtin_cpu_supports("avx2") ? fdctAvx2 : fdctGeneric;
}

} // namespace

uint64_t forwardDctQuantize(const int32_t *in, ptrdiff_t stride, const QuantTable &quant,
                            int32_t out[64])
{
    static const FdctFunction fdct = chooseFdct();
    return fdct(in, stride, quant, out);
}

} // namespace korimo
