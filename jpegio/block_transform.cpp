#include "jpegio/block_transform.h"

#include "jpegio/encoder_tables.h"

#include <cstring>

#include <immintrin.h>

namespace korimo {

// The vector code below keeps its 256-bit values inside always-inlined helpers, so no
// real call passes them in a way whose ABI would depend on AVX being enabled.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// A transformed block lists its coefficients column by column: F[u][v] at v * 8 + u.
constexpr std::array<uint8_t, 64> naturalOfCoefficient()
{
    std::array<uint8_t, 64> order {};
    for (int v = 0; v < 8; ++v)
        for (int u = 0; u < 8; ++u)
            order[size_t(v * 8 + u)] = uint8_t(u * 8 + v);
    return order;
}

std::array<uint8_t, 64> coefficientOfZigZag()
{
    std::array<uint8_t, 64> positionOfNatural {};
    const std::array<uint8_t, 64> natural = naturalOfCoefficient();
    for (size_t i = 0; i < 64; ++i)
        positionOfNatural[natural[i]] = uint8_t(i);
    std::array<uint8_t, 64> out {};
    for (size_t k = 0; k < 64; ++k)
        out[k] = positionOfNatural[kZigZag[k]];
    return out;
}

} // namespace

const std::array<uint8_t, 64> kNaturalOfCoefficient = naturalOfCoefficient();
const std::array<uint8_t, 64> kCoefficientOfZigZag = coefficientOfZigZag();

namespace {

// The zig-zag mask of a block from its mask in storage order: eight table lookups, one
// per byte.
struct ZigZagMaskTable
{
    uint64_t byByte[8][256];
    ZigZagMaskTable()
    {
        int zigZagOfNatural[64];
        for (int k = 0; k < 64; ++k)
            zigZagOfNatural[kZigZag[size_t(k)]] = k;
        for (int byte = 0; byte < 8; ++byte)
            for (int bits = 0; bits < 256; ++bits) {
                uint64_t m = 0;
                for (int b = 0; b < 8; ++b)
                    if (bits & (1 << b))
                        m |= uint64_t(1)
                            << zigZagOfNatural[kNaturalOfCoefficient[size_t(byte * 8 + b)]];
                byByte[byte][bits] = m & ~uint64_t(1); // the DC is coded on its own
            }
    }
    uint64_t map(uint64_t mask) const
    {
        uint64_t out = 0;
        for (int byte = 0; byte < 8; ++byte)
            out |= byByte[byte][(mask >> (8 * byte)) & 0xFF];
        return out;
    }
};

const ZigZagMaskTable &zigZagMasks()
{
    static const ZigZagMaskTable t;
    return t;
}

// The left half of the DCT matrix, C[u][0..3] (dctMatrix: 512 cos((2x + 1) u pi / 16)
// truncated toward zero, row 0 all 362), as constants the compiler can fold. The right
// half follows from it: even rows are exactly symmetric, C[u][7 - i] == C[u][i], and the
// odd rows' mirrored entries are one less in magnitude, C[u][7 - i] == 1 - C[u][i],
// because the conversion to integers truncates toward zero. The transform test checks
// every coefficient against the matrix itself.
constexpr int32_t kHalf[8][4] = {
    { 362, 362, 362, 362 },
    { 502, 426, 284, 100 },
    { 473, 196, -195, -472 },
    { 426, -99, -501, -283 },
    { 362, -361, -361, 362 },
    { 284, -501, 100, 426 },
    { 196, -472, 473, -195 },
    { 100, -283, 426, -501 },
};

// Largest AC magnitude the Huffman tables code (size category 10).
constexpr int16_t kMaxMagnitude = 1023;

// 16-bit (a, b) as the two halves of one 32-bit word, for multiply-and-add.
constexpr int32_t pairOf(int32_t a, int32_t b)
{
    return int32_t(uint32_t(uint16_t(a)) | (uint32_t(uint16_t(b)) << 16));
}

__attribute__((target("avx2"), always_inline)) inline __m256i madd(__m256i pairs, int32_t c)
{
    return _mm256_madd_epi16(pairs, _mm256_set1_epi32(c));
}

__attribute__((target("avx2"), always_inline)) inline __m256i mul(__m256i v, int32_t c)
{
    // Opaque to the optimizer, which would otherwise split the multiply into a longer
    // chain of shifts and adds.
    __m256i factor = _mm256_set1_epi32(c);
    __asm__("" : "+x"(factor));
    return _mm256_mullo_epi32(v, factor);
}

// 16-bit pairs (a[j], b[j]) as 32-bit lanes: columns 0..3 of each block (half 0) or 4..7.
__attribute__((target("avx2"), always_inline)) inline __m256i pairs(int half, __m256i a, __m256i b)
{
    return half ? _mm256_unpackhi_epi16(a, b) : _mm256_unpacklo_epi16(a, b);
}

// Within each 128-bit lane, rows r[0..3] of a 4 x 4 block become its columns.
__attribute__((target("avx2"), always_inline)) inline void transpose4x4(
    const __m256i r[4], __m256i c[4])
{
    const __m256i t0 = _mm256_unpacklo_epi32(r[0], r[1]), t1 = _mm256_unpackhi_epi32(r[0], r[1]);
    const __m256i t2 = _mm256_unpacklo_epi32(r[2], r[3]), t3 = _mm256_unpackhi_epi32(r[2], r[3]);
    c[0] = _mm256_unpacklo_epi64(t0, t2);
    c[1] = _mm256_unpackhi_epi64(t0, t2);
    c[2] = _mm256_unpacklo_epi64(t1, t3);
    c[3] = _mm256_unpackhi_epi64(t1, t3);
}

// The second pass on eight vectors x_j = T[u][j] (lanes over u): F[u][v] = sum over j of
// T[u][j] C[v][j], written to f[v].
__attribute__((target("avx2"), always_inline)) inline void secondPass(
    const __m256i x[8], __m256i f[8])
{
    __m256i e[4], o[4];
    for (int j = 0; j < 4; ++j) {
        e[j] = _mm256_add_epi32(x[j], x[7 - j]);
        o[j] = _mm256_sub_epi32(x[j], x[7 - j]);
    }
    const __m256i tail
        = _mm256_add_epi32(_mm256_add_epi32(x[4], x[5]), _mm256_add_epi32(x[6], x[7]));
    const __m256i sum03 = _mm256_add_epi32(e[0], e[3]), sum12 = _mm256_add_epi32(e[1], e[2]);
    const __m256i dif03 = _mm256_sub_epi32(e[0], e[3]), dif12 = _mm256_sub_epi32(e[1], e[2]);
    const __m256i mid = _mm256_add_epi32(e[2], e[3]);
    // C[0][i] = 362; C[4] = (362, -361, -361, 362): 362 (sum03 - sum12) + sum12.
    f[0] = mul(_mm256_add_epi32(sum03, sum12), kHalf[0][0]);
    f[4] = _mm256_add_epi32(mul(_mm256_sub_epi32(sum03, sum12), kHalf[4][0]), sum12);
    // C[u] = (a, b, c, d) with a + d == b + c == 1 for u = 2, 6:
    // a s0 + b s1 + c s2 + d s3 = a (s0 - s3) + b (s1 - s2) + s2 + s3.
    for (int u : { 2, 6 })
        f[u] = _mm256_add_epi32(
            _mm256_add_epi32(mul(dif03, kHalf[u][0]), mul(dif12, kHalf[u][1])), mid);
    for (int u : { 1, 3, 5, 7 }) {
        const __m256i a = _mm256_add_epi32(mul(o[0], kHalf[u][0]), mul(o[1], kHalf[u][1]));
        const __m256i b = _mm256_add_epi32(mul(o[2], kHalf[u][2]), mul(o[3], kHalf[u][3]));
        f[u] = _mm256_add_epi32(_mm256_add_epi32(a, b), tail);
    }
}

// Two horizontally adjacent blocks at once: each 256-bit row holds a row of block A in its
// low lane and of block B in its high lane, and every step keeps to its lane.
//
// Both passes split each sum over i into s_i = x_i + x_{7-i} (even rows) and
// d_i = x_i - x_{7-i} (odd rows) for i < 4; the odd rows then add x_4 + x_5 + x_6 + x_7
// for their mirrored entries being one less in magnitude. Every step is exact: the first
// pass stays within 16-bit pairs, the second within 32 bits.
__attribute__((target("avx2"))) void transformPairAvx2(const __m256i rows[8],
    const BlockQuant &quant, int16_t *outA, int16_t *outB, uint64_t nonZero[2])
{
    // First pass down the columns: T[u][j] = sum over i of C[u][i] f[i][j], as
    // lo[u] = T[u][0..3] and hi[u] = T[u][4..7] of each block.
    __m256i s[4], d[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = _mm256_add_epi16(rows[i], rows[7 - i]);
        d[i] = _mm256_sub_epi16(rows[i], rows[7 - i]);
    }
    const __m256i tail16
        = _mm256_add_epi16(_mm256_add_epi16(rows[4], rows[5]), _mm256_add_epi16(rows[6], rows[7]));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i tail[2] = { _mm256_srai_epi32(_mm256_unpacklo_epi16(zero, tail16), 16),
        _mm256_srai_epi32(_mm256_unpackhi_epi16(zero, tail16), 16) };
    const __m256i sum03 = _mm256_add_epi16(s[0], s[3]), sum12 = _mm256_add_epi16(s[1], s[2]);
    __m256i t[2][8];
    for (int h = 0; h < 2; ++h) {
        const __m256i evenSums = pairs(h, sum03, sum12);
        const __m256i s01 = pairs(h, s[0], s[1]), s23 = pairs(h, s[2], s[3]);
        const __m256i d01 = pairs(h, d[0], d[1]), d23 = pairs(h, d[2], d[3]);
        t[h][0] = madd(evenSums, pairOf(kHalf[0][0], kHalf[0][1]));
        t[h][4] = madd(evenSums, pairOf(kHalf[4][0], kHalf[4][1]));
        for (int u : { 2, 6 })
            t[h][u] = _mm256_add_epi32(madd(s01, pairOf(kHalf[u][0], kHalf[u][1])),
                madd(s23, pairOf(kHalf[u][2], kHalf[u][3])));
        for (int u : { 1, 3, 5, 7 })
            t[h][u] = _mm256_add_epi32(_mm256_add_epi32(madd(d01, pairOf(kHalf[u][0], kHalf[u][1])),
                                           madd(d23, pairOf(kHalf[u][2], kHalf[u][3]))),
                tail[h]);
    }

    // Second pass along the rows, on T's columns: x[j] holds T[0..3][j] (top) or
    // T[4..7][j] (bottom) of each block, so each half runs the pass for four u.
    __m256i top[8], bottom[8];
    transpose4x4(&t[0][0], &top[0]);
    transpose4x4(&t[1][0], &top[4]);
    transpose4x4(&t[0][4], &bottom[0]);
    transpose4x4(&t[1][4], &bottom[4]);
    __m256i fTop[8], fBottom[8];
    secondPass(top, fTop);
    secondPass(bottom, fBottom);

    // >> 20, then the truncating division of the magnitude; the sign goes back on last.
    // Column v of each block: F[0..3][v] from the top half, F[4..7][v] from the bottom.
    __m256i isZero[8];
    __m256i magnitudes = zero;
    for (int v = 0; v < 8; ++v) {
        const __m256i x
            = _mm256_packs_epi32(_mm256_srai_epi32(fTop[v], 20), _mm256_srai_epi32(fBottom[v], 20));
        const __m256i m = _mm256_broadcastsi128_si256(
            _mm_load_si128(reinterpret_cast<const __m128i *>(quant.multiplier + 8 * v)));
        const __m256i p = _mm256_broadcastsi128_si256(
            _mm_load_si128(reinterpret_cast<const __m128i *>(quant.postMultiplier + 8 * v)));
        const __m256i scaled = _mm256_slli_epi16(_mm256_abs_epi16(x), 4);
        const __m256i magnitude = _mm256_mulhi_epu16(_mm256_mulhi_epu16(scaled, m), p);
        // The DC (coefficient 0 of each block) reaches 1024 for a block of -128s; its
        // table codes that.
        magnitudes = _mm256_or_si256(magnitudes,
            v ? magnitude : _mm256_blend_epi16(magnitude, zero, 0x01));
        const __m256i q = _mm256_sign_epi16(magnitude, x);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(outA + 8 * v), _mm256_castsi256_si128(q));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(outB + 8 * v), _mm256_extracti128_si256(q, 1));
        isZero[v] = _mm256_cmpeq_epi16(q, zero);
    }
    // Bytes of two columns per lane: bits 0..15 block A's, 16..31 block B's.
    uint64_t a = 0, b = 0;
    for (int w = 0; w < 4; ++w) {
        const uint32_t bits
            = ~uint32_t(_mm256_movemask_epi8(_mm256_packs_epi16(isZero[2 * w], isZero[2 * w + 1])));
        a |= uint64_t(bits & 0xFFFF) << (16 * w);
        b |= uint64_t(bits >> 16) << (16 * w);
    }
    const uint32_t beyond = uint32_t(
        _mm256_movemask_epi8(_mm256_cmpgt_epi16(magnitudes, _mm256_set1_epi16(kMaxMagnitude))));
    const ZigZagMaskTable &z = zigZagMasks();
    nonZero[0] = z.map(a) | ((beyond & 0xFFFF) != 0);
    nonZero[1] = z.map(b) | ((beyond >> 16) != 0);
}

__attribute__((target("avx2"))) void pairAvx2(const int16_t *in, ptrdiff_t stride,
    const BlockQuant &quant, int16_t out[2][64], uint64_t nonZero[2])
{
    __m256i rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(in + i * stride));
    transformPairAvx2(rows, quant, out[0], out[1], nonZero);
}

__attribute__((target("avx2"))) uint64_t singleAvx2(
    const int16_t *in, ptrdiff_t stride, const BlockQuant &quant, int16_t out[64])
{
    // The block in both lanes; the second copy's results are dropped.
    __m256i rows[8];
    for (int i = 0; i < 8; ++i)
        rows[i] = _mm256_broadcastsi128_si256(
            _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i * stride)));
    alignas(16) int16_t unused[64];
    uint64_t nonZero[2];
    transformPairAvx2(rows, quant, out, unused, nonZero);
    return nonZero[0];
}

// The same arithmetic without vector instructions, for processors without AVX2.
uint64_t singlePortable(
    const int16_t *in, ptrdiff_t stride, const BlockQuant &quant, int16_t out[64])
{
    int32_t f[64];
    exactTransform(in, stride, f);
    uint64_t nonZero = 0;
    bool beyond = false;
    for (size_t i = 0; i < 64; ++i) {
        const int32_t x = f[kNaturalOfCoefficient[i]] >> 20;
        const uint32_t a = uint32_t(x < 0 ? -x : x) * 16;
        const int32_t q
            = int32_t((((a * quant.multiplier[i]) >> 16) * quant.postMultiplier[i]) >> 16);
        out[i] = int16_t(x < 0 ? -q : q);
        if (out[i])
            nonZero |= uint64_t(1) << i;
        beyond = beyond || (i != 0 && q > kMaxMagnitude);
    }
    return zigZagMasks().map(nonZero) | beyond;
}

void pairPortable(const int16_t *in, ptrdiff_t stride, const BlockQuant &quant, int16_t out[2][64],
    uint64_t nonZero[2])
{
    nonZero[0] = singlePortable(in, stride, quant, out[0]);
    nonZero[1] = singlePortable(in + 8, stride, quant, out[1]);
}

struct Transforms
{
    uint64_t (*single)(const int16_t *, ptrdiff_t, const BlockQuant &, int16_t *);
    void (*pair)(const int16_t *, ptrdiff_t, const BlockQuant &, int16_t (*)[64], uint64_t *);
};

const Transforms &transforms()
{
    static const Transforms t = __builtin_cpu_supports("avx2")
        ? Transforms { singleAvx2, pairAvx2 }
        : Transforms { singlePortable, pairPortable };
    return t;
}

} // namespace

BlockQuant::BlockQuant(const std::array<uint16_t, 64> &naturalTable)
{
    // For 0 <= x < 2^11 and y = 16x: floor(y m / 2^16 / 2^s) == floor(x / q) with
    // m = ceil(2^(12 + s) / q) as long as q <= 2^(s + 1); the second multiply by 2^(16 - s)
    // is the shift by s, and s >= 1 keeps it within 16 bits.
    for (size_t i = 0; i < 64; ++i) {
        const uint32_t q = naturalTable[kNaturalOfCoefficient[i]];
        uint32_t s = 1;
        while ((1u << (s + 1)) < q)
            ++s;
        multiplier[i] = uint16_t(((uint32_t(1) << (12 + s)) + q - 1) / q);
        postMultiplier[i] = uint16_t(1u << (16 - s));
    }
}

void exactTransform(const int16_t *in, ptrdiff_t stride, int32_t out[64])
{
    const auto &c = dctMatrix();
    int32_t t[8][8];
    for (int u = 0; u < 8; ++u)
        for (int j = 0; j < 8; ++j) {
            int32_t sum = 0;
            for (int i = 0; i < 8; ++i)
                sum += c[size_t(u)][size_t(i)] * in[i * stride + j];
            t[u][j] = sum;
        }
    for (int u = 0; u < 8; ++u)
        for (int v = 0; v < 8; ++v) {
            int32_t sum = 0;
            for (int j = 0; j < 8; ++j)
                sum += t[u][j] * c[size_t(v)][size_t(j)];
            out[u * 8 + v] = sum;
        }
}

uint64_t transformBlock(
    const int16_t *in, ptrdiff_t stride, const BlockQuant &quant, int16_t out[64])
{
    return transforms().single(in, stride, quant, out);
}

void transformBlockPair(const int16_t *in, ptrdiff_t stride, const BlockQuant &quant,
    int16_t out[2][64], uint64_t nonZero[2])
{
    transforms().pair(in, stride, quant, out, nonZero);
}

} // namespace korimo
