// JPEG decoding through libjpeg from a whole-file buffer, with the comment, the code-text
// trailer and the restore data. The decipher key must be installed (SetCipherKey) first.
#pragma once

#include "jpegio/decoded_image.h"

#include <cstddef>
#include <cstdint>

namespace korimo {

// Pictures with more pixels than this fail to load (the fuzzers lower it to stay within
// their memory budget); by default everything the edit document can hold.
void setDecodePixelLimit(int64_t pixels);

// 0 on success, -1 on any failure (nothing of the picture is kept then).
int decodeJpegMemory(const uint8_t *data, size_t size, DecodedImage &out);

} // namespace korimo
