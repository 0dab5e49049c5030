/*
 * Converts 8-row bands of a B,G,R or R,G,B picture into level-shifted Y, Cb and Cr planes of
 * 16-bit values. BandPlanes::prepare sizes the three planes to 8 rows of the width rounded up to
 * 16 pixels, and convertRows fills them one row at a time through a row converter. The row
 * converter is chosen once: an AVX2 one when the processor has it, else a portable one, both
 * giving the same results. Rows below the picture and columns beyond it repeat the last row and
 * column.
 */
#include "jpegio/colour_planes.h"

#include <algorithm>
#include <cstring>

#include <immintrin.h>

namespace korimo {

#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// Y = ((19595 R + 38470 G + 7471 B + 32768) >> 16) - 128,
// Cb = (32768 B - 11059 R - 21709 G + 32768) >> 16,
// Cr = (32768 R - 27439 G - 5329 B + 32768) >> 16, with >> an arithmetic shift.
template <bool Rgb> inline void convertPixel(const uint8_t *p, int16_t *y, int16_t *cb, int16_t *cr)
{
    // With Rgb false the bytes are B,G,R, so blue is byte 0 and red byte 2.
    const int32_t b = p[Rgb ? 2 : 0], g = p[1], r = p[Rgb ? 0 : 2];
    *y = int16_t(((19595 * r + 38470 * g + 7471 * b + 32768) >> 16) - 128);
    *cb = int16_t((32768 * b - 11059 * r - 21709 * g + 32768) >> 16);
    *cr = int16_t((32768 * r - 27439 * g - 5329 * b + 32768) >> 16);
}

using RowConverter = void (*)(const uint8_t *, int32_t, int16_t *, int16_t *, int16_t *);

template <bool Rgb>
void convertRowPortable(const uint8_t *src, int32_t count, int16_t *y, int16_t *cb, int16_t *cr)
{
    for (int32_t x = 0; x < count; ++x)
        convertPixel<Rgb>(src + size_t(x) * 3, y + x, cb + x, cr + x);
}

// The same sums as pairs of 16-bit products (multiply-and-add), every factor below 2^15:
// 38470 G = 19235 G + 19235 G and 32768 X = 16384 X + 16384 X.
inline int32_t pair(int a, int b)
{
    // Packs two factors into one 32-bit lane, so that a multiply-and-add on the words (x, y) gives
    // a*x + b*y. For example, pair(19595, 19235) on (R, G) plus pair(7471, 19235) on (B, G) is
    // 19595 R + 38470 G + 7471 B. Negative factors keep their 16-bit two's-complement form.
    return int32_t(uint32_t(uint16_t(a)) | (uint32_t(uint16_t(b)) << 16));
}

struct ConvertMasks
{
    // Shuffle controls that pick the word pairs (red, green), (blue, green), (blue, red) and (red,
    // blue) of each pixel.
    __m256i rg, bg, br, rb;
};

// Eight pixels: the first four from bytes 0..11 of the low lane, the other four from bytes
// 4..15 of the high lane (loaded from 8 bytes further on, so no load passes the row's end).
__attribute__((target("avx2"), always_inline)) inline void convert8(
    const uint8_t *p, const ConvertMasks &m, __m256i &y, __m256i &cb, __m256i &cr)
{
    const __m256i v = _mm256_set_m128i(_mm_loadu_si128(reinterpret_cast<const __m128i *>(p + 8)),
        _mm_loadu_si128(reinterpret_cast<const __m128i *>(p)));
    const __m256i rg = _mm256_shuffle_epi8(v, m.rg);
    const __m256i bg = _mm256_shuffle_epi8(v, m.bg);
    const __m256i br = _mm256_shuffle_epi8(v, m.br);
    const __m256i rb = _mm256_shuffle_epi8(v, m.rb);
    const __m256i half = _mm256_set1_epi32(32768);
    // Folds the -128 level shift into the rounding term: subtracting 128 * 65536 before the
    // arithmetic shift gives exactly the shifted sum minus 128.
    const __m256i yOffset = _mm256_set1_epi32(32768 - (128 << 16));
    y = _mm256_add_epi32(_mm256_madd_epi16(rg, _mm256_set1_epi32(pair(19595, 19235))),
        _mm256_madd_epi16(bg, _mm256_set1_epi32(pair(7471, 19235))));
    y = _mm256_srai_epi32(_mm256_add_epi32(y, yOffset), 16);
    cb = _mm256_add_epi32(_mm256_madd_epi16(br, _mm256_set1_epi32(pair(16384, -11059))),
        _mm256_madd_epi16(bg, _mm256_set1_epi32(pair(16384, -21709))));
    cb = _mm256_srai_epi32(_mm256_add_epi32(cb, half), 16);
    cr = _mm256_add_epi32(_mm256_madd_epi16(rg, _mm256_set1_epi32(pair(16384, -27439))),
        _mm256_madd_epi16(rb, _mm256_set1_epi32(pair(16384, -5329))));
    cr = _mm256_srai_epi32(_mm256_add_epi32(cr, half), 16);
}

// 16-bit words (a, b) zero-extended from bytes at offsets a and b of each pixel, for the
// four pixels of each lane (the high lane's pixels start at byte 4).
__attribute__((target("avx2"))) __m256i pairMask(int first, int second)
{
    // A control byte of -1 has its high bit set, so the shuffle writes zero there; that
    // zero-extends each picked byte to a word. Indices count from the start of the pixel's own
    // 128-bit lane.
    alignas(32) int8_t bytes[32];
    for (int lane = 0; lane < 2; ++lane)
        for (int i = 0; i < 4; ++i) {
            const int base = lane * 4 + i * 3;
            int8_t *w = bytes + lane * 16 + i * 4;
            w[0] = int8_t(base + first);
            w[1] = -1;
            w[2] = int8_t(base + second);
            w[3] = -1;
        }
    return _mm256_load_si256(reinterpret_cast<const __m256i *>(bytes));
}

__attribute__((target("avx2"), always_inline)) inline void store16(
    int16_t *out, __m256i a, __m256i b)
{
    // The 32-bit pack interleaves the halves per lane (a0-3, b0-3, a4-7, b4-7), and the 0xD8
    // permute puts the 64-bit pieces back into pixel order, so 16 values are stored in sequence.
    _mm256_storeu_si256(
        reinterpret_cast<__m256i *>(out), _mm256_permute4x64_epi64(_mm256_packs_epi32(a, b), 0xD8));
}

template <bool Rgb>
__attribute__((target("avx2"))) void convertRowAvx2(
    const uint8_t *src, int32_t count, int16_t *y, int16_t *cb, int16_t *cr)
{
    const int blue = Rgb ? 2 : 0, red = Rgb ? 0 : 2;
    ConvertMasks m;
    m.rg = pairMask(red, 1);
    m.bg = pairMask(blue, 1);
    m.br = pairMask(blue, red);
    m.rb = pairMask(red, blue);
    int32_t x = 0;
    // Sixteen pixels per pass, one 32-byte store per plane; the last fewer than 16 pixels go
    // through the scalar formula.
    for (; x + 16 <= count; x += 16) {
        __m256i y0, cb0, cr0, y1, cb1, cr1;
        convert8(src + size_t(x) * 3, m, y0, cb0, cr0);
        convert8(src + size_t(x + 8) * 3, m, y1, cb1, cr1);
        store16(y + x, y0, y1);
        store16(cb + x, cb0, cb1);
        store16(cr + x, cr0, cr1);
    }
    for (; x < count; ++x)
        convertPixel<Rgb>(src + size_t(x) * 3, y + x, cb + x, cr + x);
}

RowConverter chooseConverter(bool rgb)
{
    // Checked at run time, so the same binary runs on processors without AVX2.
    if (__builtin_cpu_supports("avx2"))
        return rgb ? convertRowAvx2<true> : convertRowAvx2<false>;
    return rgb ? convertRowPortable<true> : convertRowPortable<false>;
}

} // namespace

// For example, width 100 gives a stride of 112. The early return keys on the row byte count, so
// buffers are kept while the width is unchanged, and the scratch is emptied when the width changes
// so that it is resized for the new width.
void BandPlanes::prepare(int32_t width)
{
    // Whole pairs of blocks: the transform takes two at a time.
    const int32_t padded = (width + 15) & ~15;
    if (m_rowBytes == size_t(width) * 3)
        return;
    m_stride = padded;
    m_rowBytes = size_t(width) * 3;
    m_y.assign(size_t(padded) * 8, 0);
    m_cb.assign(size_t(padded) * 8, 0);
    m_cr.assign(size_t(padded) * 8, 0);
    m_scratch.clear();
}

bool BandPlanes::convertRows(const PictureRows &rows, int32_t width, int32_t height,
    int32_t blockRow, int32_t firstPixel, int32_t count)
{
    // Function-local statics, so the processor check runs once, on the first call.
    static const RowConverter fromBgr = chooseConverter(false), fromRgb = chooseConverter(true);
    const RowConverter convertRow = rows.rgb ? fromRgb : fromBgr;
    // Scratch is allocated only for composed pictures, 8 rows of width * 3 bytes each.
    if (rows.compose && m_scratch.empty())
        m_scratch.resize(m_rowBytes * 8);
    const int32_t end = firstPixel + count;
    for (int row = 0; row < 8; ++row) {
        int16_t *y = m_y.data() + row * m_stride;
        int16_t *cb = m_cb.data() + row * m_stride;
        int16_t *cr = m_cr.data() + row * m_stride;
        const int32_t sy = blockRow * 8 + row;
        // Copies the row above over the same pixel range, so this relies on row 0 of the band
        // lying inside the picture.
        if (sy >= height) {
            // Below the picture: the last row again.
            const size_t from = size_t(row - 1) * size_t(m_stride) + size_t(firstPixel);
            const size_t to = size_t(row) * size_t(m_stride) + size_t(firstPixel);
            const size_t n = size_t(count) * sizeof(int16_t);
            std::memmove(m_y.data() + to, m_y.data() + from, n);
            std::memmove(m_cb.data() + to, m_cb.data() + from, n);
            std::memmove(m_cr.data() + to, m_cr.data() + from, n);
            continue;
        }
        uint8_t *scratch
            = m_scratch.empty() ? nullptr : m_scratch.data() + size_t(row) * m_rowBytes;
        const uint8_t *src = rows.row(sy, scratch);
        if (!src)
            return false;
        // For example, width 100 and a full-stride count of 112 give inside = 100, and columns
        // 100..111 copy column 99. Column width - 1 must already be converted, in this call or an
        // earlier one.
        const int32_t inside = std::min(end, width) - firstPixel;
        convertRow(
            src + size_t(firstPixel) * 3, inside, y + firstPixel, cb + firstPixel, cr + firstPixel);
        for (int32_t x = firstPixel + inside; x < end; ++x) {
            y[x] = y[width - 1];
            cb[x] = cb[width - 1];
            cr[x] = cr[width - 1];
        }
    }
    return true;
}

bool BandPlanes::convert(const PictureRows &rows, int32_t width, int32_t height, int32_t blockRow)
{
    prepare(width);
    // The whole padded stride, so both blocks of every pair are filled.
    return convertRows(rows, width, height, blockRow, 0, int32_t(m_stride));
}

bool BandPlanes::convertBlock(
    const PictureRows &rows, int32_t width, int32_t height, int32_t blockColumn, int32_t blockRow)
{
    return convertBlocks(rows, width, height, blockColumn, 1, blockRow);
}

bool BandPlanes::convertBlocks(const PictureRows &rows, int32_t width, int32_t height,
    int32_t first, int32_t count, int32_t blockRow)
{
    prepare(width);
    // Block columns become pixel ranges: block column n starts at pixel 8 * n.
    return convertRows(rows, width, height, blockRow, first * 8, count * 8);
}

} // namespace korimo
