#include "jpegio/block_transform.h"

#include "jpegio/encoder_tables.h"

#include <cstring>

#include <immintrin.h>

namespace korimo {

// The vector code below keeps its 256-bit values inside always-inlined helpers, so no
// real call passes them in a way whose ABI would depend on AVX being enabled.
#pragma GCC diagnostic ignored "-Wpsabi"

namespace {

// The second pass leaves F[u][v] for v = 0..7 in eight vectors of u = 0..7; they are
// narrowed to 16 bits two at a time (packs), which interleaves them by 128-bit lane:
// vector w holds, in lane k, u = 4k..4k+3 of v = 2w and then of v = 2w + 1.
constexpr std::array<uint8_t, 64> naturalOfCoefficient()
{
    std::array<uint8_t, 64> order {};
    for (int w = 0; w < 4; ++w)
        for (int p = 0; p < 16; ++p) {
            const int lane = p / 8, q = p % 8;
            const int v = 2 * w + (q >= 4 ? 1 : 0);
            const int u = 4 * lane + q % 4;
            order[size_t(16 * w + p)] = uint8_t(u * 8 + v);
        }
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

// The zig-zag bits of each byte of a mask whose bit b stands for coefficient position
// coefficientOfBit[b]: eight table lookups turn any such mask into the zig-zag mask.
struct ZigZagMaskTables
{
    uint64_t byByte[8][256];
    explicit ZigZagMaskTables(const uint8_t coefficientOfBit[64])
    {
        int zigZagOfNatural[64];
        for (int k = 0; k < 64; ++k)
            zigZagOfNatural[kZigZag[size_t(k)]] = k;
        for (int byte = 0; byte < 8; ++byte)
            for (int bits = 0; bits < 256; ++bits) {
                uint64_t m = 0;
                for (int b = 0; b < 8; ++b) {
                    if (!(bits & (1 << b)))
                        continue;
                    const int natural = kNaturalOfCoefficient[coefficientOfBit[byte * 8 + b]];
                    m |= uint64_t(1) << zigZagOfNatural[natural];
                }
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

// The mask of one transformed block read in storage order.
const ZigZagMaskTables &storageOrderMasks()
{
    static const ZigZagMaskTables t = [] {
        uint8_t identity[64];
        for (int i = 0; i < 64; ++i)
            identity[i] = uint8_t(i);
        return ZigZagMaskTables(identity);
    }();
    return t;
}

// The byte mask of two 16-bit vectors narrowed to bytes (packs) holds, in lane k, elements
// 8k..8k+7 of the first vector and then of the second.
const ZigZagMaskTables &packedOrderMasks()
{
    static const ZigZagMaskTables t = [] {
        uint8_t coefficientOfBit[64];
        for (int b = 0; b < 64; ++b) {
            const int half = b / 32, r = b % 16, lane = (b % 32) / 16;
            const int vector = 2 * half + (r >= 8 ? 1 : 0);
            coefficientOfBit[b] = uint8_t(16 * vector + 8 * lane + r % 8);
        }
        return ZigZagMaskTables(coefficientOfBit);
    }();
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

// 16-bit (a, b) as the two halves of one 32-bit word, for multiply-and-add.
constexpr int32_t pairOf(int32_t a, int32_t b)
{
    return int32_t(uint32_t(uint16_t(a)) | (uint32_t(uint16_t(b)) << 16));
}

// Eight columns of 16-bit pairs (a[j], b[j]) as 32-bit lanes.
__attribute__((target("avx2"), always_inline)) inline __m256i interleave(__m128i a, __m128i b)
{
    return _mm256_set_m128i(_mm_unpackhi_epi16(a, b), _mm_unpacklo_epi16(a, b));
}

__attribute__((target("avx2"), always_inline)) inline __m256i madd(__m256i pairs, int32_t c)
{
    return _mm256_madd_epi16(pairs, _mm256_set1_epi32(c));
}

__attribute__((target("avx2"), always_inline)) inline __m256i mul(__m256i v, int32_t c)
{
    return _mm256_mullo_epi32(v, _mm256_set1_epi32(c));
}

__attribute__((target("avx2"), always_inline)) inline void transpose8x8(__m256i r[8])
{
    __m256i t[8], s[8];
    for (int i = 0; i < 4; ++i) {
        t[2 * i] = _mm256_unpacklo_epi32(r[2 * i], r[2 * i + 1]);
        t[2 * i + 1] = _mm256_unpackhi_epi32(r[2 * i], r[2 * i + 1]);
    }
    for (int i = 0; i < 2; ++i) {
        s[4 * i] = _mm256_unpacklo_epi64(t[4 * i], t[4 * i + 2]);
        s[4 * i + 1] = _mm256_unpackhi_epi64(t[4 * i], t[4 * i + 2]);
        s[4 * i + 2] = _mm256_unpacklo_epi64(t[4 * i + 1], t[4 * i + 3]);
        s[4 * i + 3] = _mm256_unpackhi_epi64(t[4 * i + 1], t[4 * i + 3]);
    }
    for (int j = 0; j < 4; ++j) {
        r[j] = _mm256_permute2x128_si256(s[j], s[j + 4], 0x20);
        r[j + 4] = _mm256_permute2x128_si256(s[j], s[j + 4], 0x31);
    }
}

// Both passes split each sum over i into s_i = x_i + x_{7-i} (even rows) and
// d_i = x_i - x_{7-i} (odd rows) for i < 4; the odd rows then add x_4 + x_5 + x_6 + x_7
// for their mirrored entries being one less in magnitude. Every step is exact: the
// first pass stays within 16-bit pairs, the second within 32 bits.
__attribute__((target("avx2"))) uint64_t transformAvx2(
    const int16_t *in, ptrdiff_t stride, const BlockQuant &quant, int16_t out[64])
{

    // First pass down the columns: T[u][j] = sum over i of C[u][i] f[i][j].
    __m128i f[8];
    for (int i = 0; i < 8; ++i)
        f[i] = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + i * stride));
    __m128i s[4], d[4];
    for (int i = 0; i < 4; ++i) {
        s[i] = _mm_add_epi16(f[i], f[7 - i]);
        d[i] = _mm_sub_epi16(f[i], f[7 - i]);
    }
    const __m128i tail16 = _mm_add_epi16(_mm_add_epi16(f[4], f[5]), _mm_add_epi16(f[6], f[7]));
    const __m256i tail = _mm256_cvtepi16_epi32(tail16);
    const __m256i evenSums = interleave(_mm_add_epi16(s[0], s[3]), _mm_add_epi16(s[1], s[2]));
    const __m256i s01 = interleave(s[0], s[1]), s23 = interleave(s[2], s[3]);
    const __m256i d01 = interleave(d[0], d[1]), d23 = interleave(d[2], d[3]);
    __m256i t[8];
    t[0] = madd(evenSums, pairOf(kHalf[0][0], kHalf[0][1]));
    t[4] = madd(evenSums, pairOf(kHalf[4][0], kHalf[4][1]));
    for (int u : { 2, 6 })
        t[u] = _mm256_add_epi32(madd(s01, pairOf(kHalf[u][0], kHalf[u][1])),
            madd(s23, pairOf(kHalf[u][2], kHalf[u][3])));
    for (int u : { 1, 3, 5, 7 })
        t[u] = _mm256_add_epi32(_mm256_add_epi32(madd(d01, pairOf(kHalf[u][0], kHalf[u][1])),
                                    madd(d23, pairOf(kHalf[u][2], kHalf[u][3]))),
            tail);

    // Second pass along the rows, on the transposed T: F[u][v] = sum over j of
    // T[u][j] C[v][j], each vector x_j holding T[0..7][j].
    transpose8x8(t);
    __m256i e[4], o[4];
    for (int j = 0; j < 4; ++j) {
        e[j] = _mm256_add_epi32(t[j], t[7 - j]);
        o[j] = _mm256_sub_epi32(t[j], t[7 - j]);
    }
    const __m256i rowTail
        = _mm256_add_epi32(_mm256_add_epi32(t[4], t[5]), _mm256_add_epi32(t[6], t[7]));
    const __m256i sum03 = _mm256_add_epi32(e[0], e[3]), sum12 = _mm256_add_epi32(e[1], e[2]);
    const __m256i dif03 = _mm256_sub_epi32(e[0], e[3]), dif12 = _mm256_sub_epi32(e[1], e[2]);
    const __m256i mid = _mm256_add_epi32(e[2], e[3]);
    __m256i F[8];
    // C[0][i] = 362; C[4] = (362, -361, -361, 362): 362 (sum03 - sum12) + sum12.
    F[0] = mul(_mm256_add_epi32(sum03, sum12), kHalf[0][0]);
    F[4] = _mm256_add_epi32(mul(_mm256_sub_epi32(sum03, sum12), kHalf[4][0]), sum12);
    // C[u] = (a, b, c, d) with a + d == b + c == 1 for u = 2, 6:
    // a s0 + b s1 + c s2 + d s3 = a (s0 - s3) + b (s1 - s2) + s2 + s3.
    for (int u : { 2, 6 })
        F[u] = _mm256_add_epi32(
            _mm256_add_epi32(mul(dif03, kHalf[u][0]), mul(dif12, kHalf[u][1])), mid);
    for (int u : { 1, 3, 5, 7 }) {
        const __m256i a = _mm256_add_epi32(mul(o[0], kHalf[u][0]), mul(o[1], kHalf[u][1]));
        const __m256i b = _mm256_add_epi32(mul(o[2], kHalf[u][2]), mul(o[3], kHalf[u][3]));
        F[u] = _mm256_add_epi32(_mm256_add_epi32(a, b), rowTail);
    }

    // >> 20, then the truncating division of the magnitude; the sign goes back on last.
    const __m256i zero = _mm256_setzero_si256();
    __m256i isZero[4];
    for (int w = 0; w < 4; ++w) {
        const __m256i x = _mm256_packs_epi32(
            _mm256_srai_epi32(F[2 * w], 20), _mm256_srai_epi32(F[2 * w + 1], 20));
        const __m256i m
            = _mm256_load_si256(reinterpret_cast<const __m256i *>(quant.multiplier) + w);
        const __m256i p
            = _mm256_load_si256(reinterpret_cast<const __m256i *>(quant.postMultiplier) + w);
        const __m256i scaled = _mm256_slli_epi16(_mm256_abs_epi16(x), 4);
        const __m256i q
            = _mm256_sign_epi16(_mm256_mulhi_epu16(_mm256_mulhi_epu16(scaled, m), p), x);
        _mm256_storeu_si256(reinterpret_cast<__m256i *>(out) + w, q);
        isZero[w] = _mm256_cmpeq_epi16(q, zero);
    }
    const uint32_t low = uint32_t(_mm256_movemask_epi8(_mm256_packs_epi16(isZero[0], isZero[1])));
    const uint32_t high = uint32_t(_mm256_movemask_epi8(_mm256_packs_epi16(isZero[2], isZero[3])));
    return packedOrderMasks().map(~((uint64_t(high) << 32) | low));
}

// The same arithmetic without vector instructions, for processors without AVX2.
uint64_t transformPortable(
    const int16_t *in, ptrdiff_t stride, const BlockQuant &quant, int16_t out[64])
{
    int32_t f[64];
    exactTransform(in, stride, f);
    uint64_t nonZero = 0;
    for (size_t i = 0; i < 64; ++i) {
        const int32_t x = f[kNaturalOfCoefficient[i]] >> 20;
        const uint32_t a = uint32_t(x < 0 ? -x : x) * 16;
        const int32_t q
            = int32_t((((a * quant.multiplier[i]) >> 16) * quant.postMultiplier[i]) >> 16);
        out[i] = int16_t(x < 0 ? -q : q);
        if (out[i])
            nonZero |= uint64_t(1) << i;
    }
    return storageOrderMasks().map(nonZero);
}

using TransformFunction = uint64_t (*)(const int16_t *, ptrdiff_t, const BlockQuant &, int16_t *);

TransformFunction chooseTransform()
{
    return __builtin_cpu_supports("avx2") ? transformAvx2 : transformPortable;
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
    static const TransformFunction transform = chooseTransform();
    return transform(in, stride, quant, out);
}

} // namespace korimo
