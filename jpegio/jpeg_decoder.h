// JPEG decoding through libjpeg from a whole-file buffer, with the comment, the code-text
// trailer and the restore data. The decipher key must be installed (SetCipherKey) first.
#pragma once

#include "jpegio/decoded_image.h"

#include <cstddef>
#include <cstdint>

namespace korimo {

// decodeJpegMemory's failure when the picture does not fit the decode budget.
constexpr int kDecodeTooLarge = -2;

// 0 on success; kDecodeTooLarge when the picture (or libjpeg's memory for it) exceeds
// the decode budget, -1 on any other failure. Nothing of the picture is kept on failure.
int decodeJpegMemory(const uint8_t *data, size_t size, DecodedImage &out);

// Reads only the headers: size, comment, code texts and the restore data (checked and
// decoded as on a full load, with the tables the headers define); no pixel memory and
// no scan is touched, so a picture of any size answers at once.
int readJpegHeaderMemory(const uint8_t *data, size_t size, DecodedImage &out);

} // namespace korimo
