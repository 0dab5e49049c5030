// RestoreData: the restore record of a masked picture as read back from its file.
// The codec builds it; the edit document puts its blocks back into the base picture.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace korimo {

constexpr int kStoredBlockBytes = 192; // 8 rows of 8 pixels, blue, green, red

struct RestoreData
{
    uint32_t Version = 0;
    uint32_t BlockCount = 0; // N
    uint32_t BitmapLength = 0; // B
    uint32_t CompressedLength = 0; // R
    uint32_t CodedLength = 0; // D
    uint32_t Checksum = 0; // S
    uint32_t DataLength = 0; // enciphered bytes gathered from the data segments
    std::array<uint8_t, 16> Key {}; // deciphered stored key, or empty (first byte 0)
    std::vector<uint8_t> Bitmap; // B bytes, one bit per 8x8 block, most significant first
    std::vector<uint8_t> BlockPixels; // BlockCount * 192 bytes, in bitmap order

    bool keyStored() const { return Key[0] != 0; }
};

} // namespace korimo
