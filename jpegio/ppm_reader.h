// Binary PPM (P6) files with 8-bit samples, read into a Pixmap. The header is checked
// against the file before any pixel memory is taken: a file shorter than its header says
// is refused at once.
#pragma once

#include "jpegio/decoded_image.h"

#include <cstddef>
#include <cstdint>
#include <string>

namespace korimo {

// ReadFailure::None on success.
ReadFailure readPpmFile(const std::string &path, DecodedImage &out);
// The size only (Width, Height, FileSize), from the header.
ReadFailure readPpmInfo(const std::string &path, DecodedImage &out);
// The same from bytes in memory.
ReadFailure decodePpmMemory(const uint8_t *data, size_t size, DecodedImage &out);

} // namespace korimo
