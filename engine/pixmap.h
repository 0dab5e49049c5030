// Pixmap: the 24-bit raster every part of the program passes around.
// Rows top first, each exactly width * 3 bytes, pixels blue, green, red, no padding.
#pragma once

#include "engine/fresh_memory.h"

#include <cstddef>
#include <cstdint>

namespace korimo {

struct Pixmap
{
    int32_t Width = 0;
    int32_t Height = 0;
    PictureBytes Pixels;

    size_t rowStride() const { return size_t(Width) * 3; }
    uint8_t *row(int32_t y) { return Pixels.data() + size_t(y) * rowStride(); }
    const uint8_t *row(int32_t y) const { return Pixels.data() + size_t(y) * rowStride(); }
    bool isNull() const { return Width <= 0 || Height <= 0 || Pixels.empty(); }
};

// Largest side and pixel count the program accepts. JPEG itself stops at 65535;
// the pixel limit keeps width * height * 3 and every derived 32-bit size in range.
constexpr int32_t kMaxPictureSide = 65535;
constexpr int64_t kMaxPicturePixels = int64_t(1) << 29;

// True when a picture of this size can be held: positive sides, no overflow.
bool isSupportedPictureSize(int64_t width, int64_t height);

// Copies pixelCount 3-byte pixels from src to dst with the first and third byte of each
// exchanged (B,G,R <-> R,G,B). src and dst may be the same buffer.
void swapRedBlue(const uint8_t *src, uint8_t *dst, size_t pixelCount);

// Allocates a zeroed pixmap; returns false (and leaves it empty) when the size is not
// supported or memory is short.
bool allocatePixmap(Pixmap &pixmap, int32_t width, int32_t height);

} // namespace korimo
