// The encoder's inner loop for one 8x8 block: F = C f C^T in exact integers, each
// coefficient >> 20 and divided by its quantization entry with truncation toward zero.
// Samples come in as 16-bit values and the quantized coefficients go out as 16-bit values
// column by column (F[u][v] at v * 8 + u), which the Huffman coder reads through
// kCoefficientOfZigZag.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace korimo {

// Natural (row-major) index of the coefficient at each position of a transformed block.
extern const std::array<uint8_t, 64> kNaturalOfCoefficient;
// Position in a transformed block of the coefficient at each zig-zag position.
extern const std::array<uint8_t, 64> kCoefficientOfZigZag;

// One quantization table in the transform's order: x / q == (16x * multiplier >> 16) *
// postMultiplier >> 16 for 0 <= x < 2048, which covers every coefficient after the shift.
struct BlockQuant
{
    alignas(32) uint16_t multiplier[64] {};
    alignas(32) uint16_t postMultiplier[64] {};

    explicit BlockQuant(const std::array<uint16_t, 64> &naturalTable);
    BlockQuant() = default;
};

// F = C f C^T exactly, in natural order, before the shift: the format's arithmetic as it
// stands, one product at a time.
void exactTransform(const int16_t *in, ptrdiff_t stride, int32_t out[64]);

// Transforms one block of level-shifted samples (8 rows of 8, rows stride values apart)
// into out; returns the zig-zag mask of the non-zero AC coefficients (bit k for zig-zag
// position k), with bit 0 (the DC's) set when an AC coefficient's magnitude exceeds 1023,
// beyond what the Huffman tables code; samples within +-128 never come that far.
uint64_t transformBlock(
    const int16_t *in, ptrdiff_t stride, const BlockQuant &quant, int16_t out[64]);

// The same for two horizontally adjacent blocks (columns 0..7 and 8..15 of in), the
// encoder's inner loop: about a third cheaper per block than one at a time.
void transformBlockPair(const int16_t *in, ptrdiff_t stride, const BlockQuant &quant,
    int16_t out[2][64], uint64_t nonZero[2]);

} // namespace korimo
