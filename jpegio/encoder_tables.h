// The baseline encoder's fixed tables: base quantization tables, the four DHT segments
// written verbatim, the zig-zag order, the integer DCT matrix and the Huffman codes.
#pragma once

#include <array>
#include <cstdint>

namespace korimo {

extern const uint8_t kLuminanceQuant[64]; // natural order
extern const uint8_t kChrominanceQuant[64];

// Natural index of the coefficient at each zig-zag position.
extern const std::array<uint8_t, 64> kZigZag;

// Complete DHT segments, marker included: luminance DC (33 bytes), chrominance DC (33),
// luminance AC (183), chrominance AC (183).
extern const uint8_t kDhtLuminanceDc[33];
extern const uint8_t kDhtChrominanceDc[33];
extern const uint8_t kDhtLuminanceAc[183];
extern const uint8_t kDhtChrominanceAc[183];

// Forward DCT matrix: C[u][x] = (int)(512 cos((2x + 1) u pi / 16) + 0.5), row 0 all 362.
const std::array<std::array<int32_t, 8>, 8> &dctMatrix();

// Each symbol of one Huffman table: its code shifted left to leave room for the value
// bits that follow it (symbol & 15 of them), and the length of both together; length 0
// where the table has no code for the symbol.
struct HuffmanCodes
{
    uint32_t word[256] {};
    uint8_t length[256] {};
    int maxSymbolBits = 0; // largest size category the table codes
};
const HuffmanCodes &luminanceDcCodes();
const HuffmanCodes &chrominanceDcCodes();
const HuffmanCodes &luminanceAcCodes();
const HuffmanCodes &chrominanceAcCodes();

// Quantization table (natural order) for a quality; q is clamped to 1..100.
std::array<uint16_t, 64> scaledQuantTable(const uint8_t base[64], int quality);

} // namespace korimo
