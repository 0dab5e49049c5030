#include "engine/pixmap.h"

#include <cstring>
#include <new>

#include <immintrin.h>

namespace korimo {

bool isSupportedPictureSize(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
        && width * height <= kMaxPicturePixels;
}

namespace {

void swapRedBlueGeneric(const uint8_t *src, uint8_t *dst, size_t pixelCount)
{
    for (size_t i = 0; i < pixelCount * 3; i += 3) {
        const uint8_t first = src[i];
        dst[i] = src[i + 2];
        dst[i + 1] = src[i + 1];
        dst[i + 2] = first;
    }
}

// Five pixels at a time: one 16-byte load, one byte shuffle, one 16-byte store. The
// sixteenth byte is the next pixel's first, stored unchanged and rewritten by the next
// step, so the store never changes a byte before that step has read it (src == dst).
__attribute__((target("ssse3"))) void swapRedBlueSsse3(
    const uint8_t *src, uint8_t *dst, size_t pixelCount)
{
    const __m128i order = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, 15);
    size_t i = 0;
    // The 16-byte load and store reach one byte past the five pixels: stop while a
    // sixth follows.
    for (; i + 6 <= pixelCount; i += 5) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i *>(src + i * 3));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(dst + i * 3), _mm_shuffle_epi8(v, order));
    }
    swapRedBlueGeneric(src + i * 3, dst + i * 3, pixelCount - i);
}

} // namespace

void swapRedBlue(const uint8_t *src, uint8_t *dst, size_t pixelCount)
{
    static const bool ssse3 = __builtin_cpu_supports("ssse3");
    if (ssse3)
        swapRedBlueSsse3(src, dst, pixelCount);
    else
        swapRedBlueGeneric(src, dst, pixelCount);
}

bool allocatePixmap(Pixmap &pixmap, int32_t width, int32_t height)
{
    pixmap = Pixmap();
    if (!isSupportedPictureSize(width, height))
        return false;
    try {
        // A fresh buffer: zero without being written.
        pixmap.Pixels.resize(size_t(width) * size_t(height) * 3);
    } catch (const std::bad_alloc &) {
        return false;
    }
    pixmap.Width = width;
    pixmap.Height = height;
    return true;
}

} // namespace korimo
