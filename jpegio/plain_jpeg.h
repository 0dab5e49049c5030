// Plain JPEG files through libjpeg's own decompressor and compressor: what the image view
// loads and saves by itself and what the slideshow shows. No comment, code texts or
// restore data are read or written here; the program's own files go through TJpegUnit.
#pragma once

#include "engine/display_buffer.h"
#include "engine/pixmap.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

namespace korimo {

// 24-bit rows (blue, green, red) to encode: the top row and the distance from one row to
// the next, negative for a bottom-up surface.
struct PixelRows
{
    int32_t Width = 0;
    int32_t Height = 0;
    const uint8_t *Top = nullptr;
    ptrdiff_t Stride = 0;
};

PixelRows rowsOf(const Pixmap &pixmap);
PixelRows rowsOf(const DisplayBuffer &surface);

// Given the picture's full size, the eighths of it to decode at (libjpeg's scaled
// decoding: M/8 of each side, rounded up); 8, or no chooser, decodes the full picture.
using DecodeScaleChooser = std::function<int(int32_t width, int32_t height)>;

// 0 on success; -1 when the file cannot be read or decoded, or holds a colour space other
// than grey, YCbCr or RGB. On failure out is left empty.
int readPlainJpeg(const std::string &path, Pixmap &out, const DecodeScaleChooser &scale = {});
int decodePlainJpeg(
    const uint8_t *data, size_t size, Pixmap &out, const DecodeScaleChooser &scale = {});

// Encodes with libjpeg's defaults at the quality given (1..100). 0 on success, -1 when
// nothing was written; a file already at path is replaced only after a complete write.
int writePlainJpeg(const std::string &path, const PixelRows &rows, int quality);

} // namespace korimo
