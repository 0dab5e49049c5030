// Windows bitmap files (.bmp, .dib) read into a Pixmap without any GUI library: every
// header generation (core, info, V2 to V5, OS/2), 1, 4 and 8 bits with a palette (also
// run-length coded), 16 and 32 bits with or without colour masks (5-5-5, 5-6-5, 11-11-10,
// ...), 24 bits, bottom-up and top-down. The header is checked against the decode budget
// and the file's length before pixel memory is taken.
#pragma once

#include "jpegio/decoded_image.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace korimo {

// ReadFailure::None on success; bitmaps carry no comment, restore data or code texts.
ReadFailure readBitmapFile(const std::string &path, DecodedImage &out);
// The size only (Width, Height, FileSize), from the header.
ReadFailure readBitmapInfo(const std::string &path, DecodedImage &out);
// The same from bytes in memory.
ReadFailure decodeBitmapMemory(const uint8_t *data, size_t size, DecodedImage &out);

// 0 on success, -1 on any failure (readBitmapFile's verdict for callers that need no more).
int loadBitmapFile(const std::string &path, DecodedImage &out);

} // namespace korimo
