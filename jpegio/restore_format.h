// The restore data's byte formats: the block bitmap's run-length code and the segments
// ("HBXX" header in APP9, enciphered payload in APP11 chunks).
#pragma once

#include "jpegio/jpeg_encoder.h"
#include "jpegio/save_result.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korimo {

constexpr size_t kRestoreChunkSize = 16384;
constexpr uint16_t kRestoreVersion = 0x0101;
constexpr uint16_t kRestoreVersionKeyStored = 0x0102;

// 0xFF 0x00 is one 0xFF, 0xFF n v is n bytes v, anything else stands for itself. The
// input's last byte is never part of a run.
std::vector<uint8_t> compressBlockBitmap(const uint8_t *bitmap, size_t length);
// Expands at most outLength bytes from the first inLength bytes; returns the count.
size_t decompressBlockBitmap(const uint8_t *in, size_t inLength, uint8_t *out, size_t outLength);

struct RestoreHeaderFields
{
    size_t bitmapLength = 0; // B
    size_t compressedLength = 0; // R
    size_t blockCount = 0; // N
    size_t codedLength = 0; // D
    uint16_t checksum = 0; // S
};

// The APP9 "HBXX" header: 19 bytes, or 35 with the enciphered key buffer (version 0x0102).
void appendRestoreHeader(std::vector<uint8_t> &out, const RestoreHeaderFields &fields,
                         const uint8_t *wrappedKey);
// The enciphered payload as APP11 segments of at most 16384 bytes each.
void appendRestoreChunks(std::vector<uint8_t> &out, const std::vector<uint8_t> &payload);

// Builds the APP9 header and APP11 chunks for the request into segments (left empty when
// no block is marked or the key is empty). Fails with kSaveRestoreTooLarge when a length
// or count does not fit the format's 16-bit fields, so that a masked picture is never
// written without a way back.
SaveResult buildRestoreSegments(const EncodeRequest &request, std::vector<uint8_t> &segments);

} // namespace korimo
