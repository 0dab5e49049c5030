// The baseline JPEG writer: headers, optional restore data, one interleaved scan.
#pragma once

#include "jpegio/save_result.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace korimo {

struct EncodeRequest
{
    const uint8_t *pixels = nullptr; // Pixmap layout: the picture as shown
    int32_t width = 0;
    int32_t height = 0;
    int quality = 90;
    std::string comment; // bytes as stored (CP932)

    // Restore data: the block map, the unedited base picture, the key buffer.
    const uint8_t *blockMap = nullptr;
    int32_t blockMapBytes = 0;
    const uint8_t *basePixels = nullptr;
    std::array<uint8_t, 16> key {};
    bool storeKey = false;
};

// Writes the file at path; on any failure the path is left as it was.
SaveResult encodeJpegFile(const std::string &path, const EncodeRequest &request);

// Encodes into memory (tests, benchmarks); the same bytes the file would get.
SaveResult encodeJpegMemory(const EncodeRequest &request, std::vector<uint8_t> &out);

} // namespace korimo
