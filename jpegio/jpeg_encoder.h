// The baseline JPEG writer: headers, optional restore data, one interleaved scan.
#pragma once

#include "jpegio/save_result.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace korimo {

class EditImage;

struct EncodeRequest
{
    const uint8_t *pixels = nullptr; // B,G,R rows of the picture as shown, top row first
    int32_t width = 0;
    int32_t height = 0;
    ptrdiff_t rowStride = 0; // bytes from one row to the next (negative: bottom-up); 0: width * 3
    // When set, used instead of pixels: gives row y of the picture, composing it into
    // scratch (width * 3 bytes) or returning a row of its own. Called from several
    // threads at once, so it may only read what the save leaves unchanged.
    std::function<const uint8_t *(int32_t y, uint8_t *scratch)> composeRow;
    // The rows hold R,G,B (a PPM file's order) instead of B,G,R. composeRow may then give
    // null for a row it cannot read: the save fails with kSaveNoPicture.
    bool rgbRows = false;
    int quality = 90;
    std::string comment; // bytes as stored (CP932)

    // Restore data: the block map, the unedited base picture, the key buffer.
    const uint8_t *blockMap = nullptr;
    int32_t blockMapBytes = 0;
    const uint8_t *basePixels = nullptr;
    std::array<uint8_t, 16> key {};
    bool storeKey = false;
    // When set, called by the one worker that builds the restore data before it reads
    // blockMap and basePixels: a caller still editing them may let the scan start first.
    // False fails the save with kSaveNoPicture.
    std::function<bool()> restoreInputsReady;

    // Threads to encode with: 0 follows the machine (workerThreadCount), 1 encodes on the
    // calling thread alone. The bytes written are the same for any count.
    int threads = 0;
    // Block rows per piece of the scan coded apart; 0 chooses from the picture's size.
    int32_t segmentRows = 0;
};

// The picture of a document PrepareSave has readied, as the encoder reads it (the
// display's rows where there is one, else the layers composed row by row), and the
// restore data's block map and base picture.
void setDocumentPicture(EncodeRequest &request, const EditImage &image);

// Writes the file at path; on any failure the path is left as it was.
SaveResult encodeJpegFile(const std::string &path, const EncodeRequest &request);

// Encodes into memory (tests, benchmarks); the same bytes the file would get.
SaveResult encodeJpegMemory(const EncodeRequest &request, std::vector<uint8_t> &out);

} // namespace korimo
