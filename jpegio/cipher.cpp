/*
 * A block cipher with the structure of DES whose expansion table is rearranged by the key. The
 * fixed tables are built once on first use: the initial and final permutations, plus each S-box
 * merged with P. Each key gives a schedule of a modified expansion and sixteen round keys, stored
 * in reverse for Decipher. A Feistel network undoes itself with reversed round keys whatever its
 * round function, so Decipher with the same key undoes Encipher. SetCipherKey replaces the
 * process-wide schedule, and Cipher then runs the block function three times over each whole
 * 8-byte block of a buffer in place.
 */
#include "jpegio/cipher.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>

namespace korimo {

const char *const KeyWrapKey = "q7#Rm_4x!Lp%";

namespace {

// Standard DES tables; positions are 1-based with 1 the most significant bit.
const uint8_t kIP[64] = { 58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                          62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                          57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                          61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7 };

// Expansion of the 32-bit right half to 48 bits; the schedule swaps some of its entries per key.
const uint8_t kE[48] = { 32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                         12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                         22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1 };

const uint8_t kP[32] = { 16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                         2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25 };

// PC1 never names positions 8, 16, ..., 64, so the lowest bit of each key byte has no effect.
const uint8_t kPC1[56] = { 57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18,
                           10, 2,  59, 51, 43, 35, 27, 19, 11, 3,  60, 52, 44, 36,
                           63, 55, 47, 39, 31, 23, 15, 7,  62, 54, 46, 38, 30, 22,
                           14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4 };

const uint8_t kPC2[48] = { 14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                           26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                           51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32 };

// The shifts add up to 28, so C and D come back to their start after the sixteenth round.
const uint8_t kShifts[16] = { 1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1 };

// Each box is indexed by row * 16 + column, with the row from the outer two of its six input bits
// and the column from the middle four.
const uint8_t kS[8][64] = {
    { 14, 4,  13, 1, 2,  15, 11, 8,  3,  10, 6,  12, 5,  9,  0, 7,
      0,  15, 7,  4, 14, 2,  13, 1,  10, 6,  12, 11, 9,  5,  3, 8,
      4,  1,  14, 8, 13, 6,  2,  11, 15, 12, 9,  7,  3,  10, 5, 0,
      15, 12, 8,  2, 4,  9,  1,  7,  5,  11, 3,  14, 10, 0,  6, 13 },
    { 15, 1,  8,  14, 6,  11, 3,  4,  9,  7, 2,  13, 12, 0, 5,  10,
      3,  13, 4,  7,  15, 2,  8,  14, 12, 0, 1,  10, 6,  9, 11, 5,
      0,  14, 7,  11, 10, 4,  13, 1,  5,  8, 12, 6,  9,  3, 2,  15,
      13, 8,  10, 1,  3,  15, 4,  2,  11, 6, 7,  12, 0,  5, 14, 9 },
    { 10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7,  11, 4,  2,  8,
      13, 7,  0,  9,  3, 4,  6,  10, 2,  8,  5,  14, 12, 11, 15, 1,
      13, 6,  4,  9,  8, 15, 3,  0,  11, 1,  2,  12, 5,  10, 14, 7,
      1,  10, 13, 0,  6, 9,  8,  7,  4,  15, 14, 3,  11, 5,  2,  12 },
    { 7,  13, 14, 3, 0,  6,  9,  10, 1,  2, 8, 5,  11, 12, 4,  15,
      13, 8,  11, 5, 6,  15, 0,  3,  4,  7, 2, 12, 1,  10, 14, 9,
      10, 6,  9,  0, 12, 11, 7,  13, 15, 1, 3, 14, 5,  2,  8,  4,
      3,  15, 0,  6, 10, 1,  13, 8,  9,  4, 5, 11, 12, 7,  2,  14 },
    { 2,  12, 4,  1,  7,  10, 11, 6,  8,  5,  3,  15, 13, 0, 14, 9,
      14, 11, 2,  12, 4,  7,  13, 1,  5,  0,  15, 10, 3,  9, 8,  6,
      4,  2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,  6,  3, 0,  14,
      11, 8,  12, 7,  1,  14, 2,  13, 6,  15, 0,  9,  10, 4, 5,  3 },
    { 12, 1,  10, 15, 9, 2,  6,  8,  0,  13, 3,  4,  14, 7,  5,  11,
      10, 15, 4,  2,  7, 12, 9,  5,  6,  1,  13, 14, 0,  11, 3,  8,
      9,  14, 15, 5,  2, 8,  12, 3,  7,  0,  4,  10, 1,  13, 11, 6,
      4,  3,  2,  12, 9, 5,  15, 10, 11, 14, 1,  7,  6,  0,  8,  13 },
    { 4,  11, 2,  14, 15, 0, 8,  13, 3,  12, 9, 7,  5,  10, 6, 1,
      13, 0,  11, 7,  4,  9, 1,  10, 14, 3,  5, 12, 2,  15, 8, 6,
      1,  4,  11, 13, 12, 3, 7,  14, 10, 15, 6, 8,  0,  5,  9, 2,
      6,  11, 13, 8,  1,  4, 10, 7,  9,  5,  0, 15, 14, 2,  3, 12 },
    { 13, 2,  8,  4, 6,  15, 11, 1,  10, 9,  3,  14, 5,  0,  12, 7,
      1,  15, 13, 8, 10, 3,  7,  4,  12, 5,  6,  11, 0,  14, 9,  2,
      7,  11, 4,  1, 9,  12, 14, 2,  0,  6,  10, 13, 15, 3,  5,  8,
      2,  1,  14, 7, 4,  10, 8,  13, 15, 12, 9,  0,  3,  5,  6,  11 },
};

// Byte-wise lookup tables for a bit permutation of `inBits` bits into `outBits` bits:
// table[k][v] is the output contribution of input byte k holding v.
template<int InBytes>
struct PermutationTable
{
    // t[k] covers input byte k counted from the most significant end, as apply reads it.
    std::array<std::array<uint64_t, 256>, InBytes> t {};

    // map[o] is the 1-based input position feeding output bit o (0 = most significant).
    void build(const uint8_t *map, int outBits, int inBits)
    {
        for (auto &row : t)
            row.fill(0);
        for (int o = 0; o < outBits; ++o) {
            const int in = map[o] - 1; // 0-based from the most significant input bit
            const int byte = in / 8;
            // Example: map entry 1 gives in = 0, byte 0, bitInByte 7, the top bit of the first
            // input byte.
            const int bitInByte = 7 - in % 8;
            for (int v = 0; v < 256; ++v)
                if (v & (1 << bitInByte))
                    t[size_t(byte)][size_t(v)] |= uint64_t(1) << (outBits - 1 - o);
        }
        (void)inBits;
    }

    uint64_t apply(uint64_t value, int inBits) const
    {
        uint64_t out = 0;
        for (int k = 0; k < InBytes; ++k)
            out |= t[size_t(k)][(value >> (inBits - 8 * (k + 1))) & 0xFF];
        return out;
    }
};

struct FixedTables
{
    PermutationTable<8> ip;
    PermutationTable<8> fp;
    // S-box k followed by P, for each 6-bit input.
    std::array<std::array<uint32_t, 64>, 8> sp {};

    FixedTables()
    {
        ip.build(kIP, 64, 64);
        uint8_t inverse[64];
        // If IP's output o takes input kIP[o], the final permutation sends position kIP[o] back to
        // o, which makes it the inverse of IP.
        for (int o = 0; o < 64; ++o)
            inverse[kIP[o] - 1] = uint8_t(o + 1);
        fp.build(inverse, 64, 64);
        for (int box = 0; box < 8; ++box) {
            for (int v = 0; v < 64; ++v) {
                // Bit 5 of v moves to bit 1 of row, and bit 0 stays bit 0. Example: v = 33
                // (100001) gives row 3 and column 0.
                const int row = ((v >> 4) & 2) | (v & 1);
                const int col = (v >> 1) & 0xF;
                const uint32_t s = kS[box][row * 16 + col];
                // The box's 4 output bits sit at positions 4*box+1 .. 4*box+4 before P.
                const uint32_t before = s << (28 - 4 * box);
                uint32_t after = 0;
                // P is applied to this box's nibble alone. The eight nibbles do not overlap, so
                // ORing the eight sp entries in desBlock equals P of the joined S-box outputs.
                for (int o = 0; o < 32; ++o)
                    if (before & (1u << (31 - (kP[o] - 1))))
                        after |= 1u << (31 - o);
                sp[size_t(box)][size_t(v)] = after;
            }
        }
    }
};

const FixedTables &fixedTables()
{
    static const FixedTables t;
    return t;
}

// The schedule that desBlock and Cipher use, built on first call with Encipher and replaced by
// SetCipherKey.
CipherSchedule &processSchedule()
{
    static CipherSchedule s(CipherDirection::Encipher, "");
    return s;
}

// Big-endian: the bytes {0x01, 0x02} give 0x0102.
uint64_t bitsOf(const uint8_t *bytes, int count)
{
    uint64_t v = 0;
    for (int i = 0; i < count; ++i)
        v = (v << 8) | bytes[i];
    return v;
}

// map is 1-based from the top of an inBits-wide value, so entry m reads the bit inBits - m places
// up. It runs bit by bit and is used only while building a schedule.
uint64_t permute(uint64_t value, int inBits, const uint8_t *map, int outBits)
{
    uint64_t out = 0;
    for (int o = 0; o < outBits; ++o) {
        out <<= 1;
        out |= (value >> (inBits - map[o])) & 1;
    }
    return out;
}

} // namespace

struct CipherSchedule::Tables
{
    PermutationTable<4> expansion; // the key-modified E
    uint64_t roundKeys[16] = {};
};

// A key text longer than 8 characters contributes its characters from index 3 on. Example: 11
// characters give characters 3..10, and 9 characters give 3..8 followed by two zero bytes. A
// shorter text gives its own bytes padded with zeros, and a null key gives all zeros.
std::array<uint8_t, 8> DesKeyBytes(const char *key)
{
    const size_t length = key ? std::strlen(key) : 0;
    std::array<uint8_t, 8> bytes {};
    const size_t from = length > 8 ? 3 : 0;
    for (size_t i = 0; i < 8 && from + i < length; ++i)
        bytes[i] = uint8_t(key[from + i]);
    return bytes;
}

CipherSchedule::CipherSchedule(CipherDirection direction, const char *key)
    : m_tables(std::make_unique<Tables>())
{
    const size_t length = key ? std::strlen(key) : 0;
    // Bytes after the text's end count as zero.
    uint8_t longText[4] = {};
    if (length)
        std::memcpy(longText, key, std::min<size_t>(length, 4));

    // The first four bytes of the key rearrange the expansion table.
    uint8_t e[48];
    std::memcpy(e, kE, sizeof e);
    // Key byte i decides, by its bits 2, 3, 4, 5, 1 and 6 in that order, whether each entry e[6i +
    // k] swaps with e[6i + k + 24]. Example: a byte of 4 swaps only e[6i] and e[6i + 24]. Missing
    // bytes are zero and swap nothing.
    for (int i = 0; i < 4; ++i) {
        const uint8_t b = longText[i];
        const int s[6] = { (b >> 2) & 1, (b >> 3) & 1, (b >> 4) & 1,
                           (b >> 5) & 1, (b >> 1) & 1, (b >> 6) & 1 };
        for (int k = 0; k < 6; ++k)
            if (s[k])
                std::swap(e[6 * i + k], e[6 * i + k + 24]);
    }

    const std::array<uint8_t, 8> desKey = DesKeyBytes(key);

    Tables &sch = *m_tables;
    sch.expansion.build(e, 48, 32);
    // PC1 keeps 56 key bits. C is the upper 28 of them and D the lower 28.
    const uint64_t cd = permute(bitsOf(desKey.data(), 8), 64, kPC1, 56);
    uint32_t c = uint32_t(cd >> 28) & 0x0FFFFFFF;
    uint32_t d = uint32_t(cd) & 0x0FFFFFFF;
    uint64_t keys[16];
    for (int round = 0; round < 16; ++round) {
        for (int s = 0; s < kShifts[round]; ++s) {
            // Each half rotates left within 28 bits, and PC2 then picks the round's 48 key bits.
            c = ((c << 1) | (c >> 27)) & 0x0FFFFFFF;
            d = ((d << 1) | (d >> 27)) & 0x0FFFFFFF;
        }
        keys[round] = permute((uint64_t(c) << 28) | d, 56, kPC2, 48);
    }
    // Decipher stores the same keys last to first, so desBlock runs them backward.
    for (int round = 0; round < 16; ++round)
        sch.roundKeys[round] = direction == CipherDirection::Encipher ? keys[round]
                                                                      : keys[15 - round];
}

CipherSchedule::~CipherSchedule() = default;
CipherSchedule::CipherSchedule(CipherSchedule &&) noexcept = default;
CipherSchedule &CipherSchedule::operator=(CipherSchedule &&) noexcept = default;

void SetCipherKey(CipherDirection direction, const char *key)
{
    // The new schedule is move-assigned over the old one, whose tables are released.
    processSchedule() = CipherSchedule(direction, key);
}

uint64_t CipherSchedule::desBlock(uint64_t block) const
{
    const FixedTables &ft = fixedTables();
    const Tables &sch = *m_tables;
    const uint64_t permuted = ft.ip.apply(block, 64);
    uint32_t l = uint32_t(permuted >> 32);
    uint32_t r = uint32_t(permuted);
    for (int round = 0; round < 16; ++round) {
        // The key-modified expansion turns the right half into 48 bits, and the round key is XORed
        // in. Box 0 then reads the top six bits (shift 42) and box 7 the bottom six.
        const uint64_t x = sch.expansion.apply(r, 32) ^ sch.roundKeys[round];
        uint32_t f = 0;
        for (int box = 0; box < 8; ++box)
            f |= ft.sp[size_t(box)][(x >> (42 - 6 * box)) & 0x3F];
        const uint32_t next = l ^ f;
        l = r;
        r = next;
    }
    // The halves go in swapped, r before l, ahead of the final permutation, as the last round is
    // not followed by a swap.
    return ft.fp.apply((uint64_t(r) << 32) | l, 64);
}

size_t CipherSchedule::apply(uint8_t *buffer, size_t length) const
{
    // Only whole 8-byte blocks are processed. Example: a length of 21 gives 16, and the last 5
    // bytes stay as they are. The return value is that count.
    const size_t whole = length & ~size_t(7);
    for (size_t i = 0; i < whole; i += 8) {
        uint64_t v = bitsOf(buffer + i, 8);
        // All three passes use the same schedule.
        v = desBlock(desBlock(desBlock(v)));
        // The block is written back big-endian, last byte first, as each shift moves the next
        // higher byte down.
        for (int k = 7; k >= 0; --k) {
            buffer[i + size_t(k)] = uint8_t(v);
            v >>= 8;
        }
    }
    return whole;
}

uint64_t desBlock(uint64_t block)
{
    return processSchedule().desBlock(block);
}

size_t Cipher(uint8_t *buffer, size_t length)
{
    return processSchedule().apply(buffer, length);
}

} // namespace korimo
