// JPEG decoding through libjpeg from a whole-file buffer, with the comment, the code-text
// trailer and the restore data. The decipher key must be installed (SetCipherKey) first.
#pragma once

#include "jpegio/decoded_image.h"

#include <cstddef>
#include <cstdint>
#include <functional>

namespace korimo {

// decodeJpegMemory's failure when the picture does not fit the decode budget.
constexpr int kDecodeTooLarge = -2;

// 0 on success; kDecodeTooLarge when the picture (or libjpeg's memory for it) exceeds
// the decode budget, -1 on any other failure. Nothing of the picture is kept on failure.
int decodeJpegMemory(const uint8_t *data, size_t size, DecodedImage &out);

// Where decodeJpegRows hands the picture over, eight rows at a time as libjpeg decodes
// them, so that a caller writing them out never holds the whole picture.
struct DecodedRowSink
{
    bool rgb = false; // rows in R,G,B order (a PPM file's), libjpeg's own output; else B,G,R
    // Called once with the picture's size before the first row; false stops the decoding.
    std::function<bool(int32_t width, int32_t height)> start;
    // count rows of width * 3 bytes, the first being row first; valid only during the
    // call. False stops the decoding, which then fails.
    std::function<bool(const uint8_t *rows, int32_t first, int32_t count)> rows;
};

// decodeJpegMemory with the rows given to sink instead of kept: out receives everything
// else (size, comment, code texts, restore data) and no pixels. A failure after rows were
// handed over is still a failure; the caller discards what it wrote.
int decodeJpegRows(const uint8_t *data, size_t size, DecodedImage &out, const DecodedRowSink &sink);

// Reads only the headers: size, comment, code texts and the restore data (checked and
// decoded as on a full load, with the tables the headers define); no pixel memory and
// no scan is touched, so a picture of any size answers at once.
int readJpegHeaderMemory(const uint8_t *data, size_t size, DecodedImage &out);

} // namespace korimo
