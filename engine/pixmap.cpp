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

// Sixteen pixels at a time: three 16-byte loads, byte shuffles that also reach into the
// neighbouring register for the two pixels straddling a register boundary, three stores.
// Every load lies at or after the last store, so working in place (src == dst) never
// reads a byte a store has just written (which would stall the load on each step).
__attribute__((target("ssse3"))) void swapRedBlueSsse3(
    const uint8_t *src, uint8_t *dst, size_t pixelCount)
{
    // Byte i of the output is byte (i - i % 3) + 2 - i % 3 of the input; z: from elsewhere.
    constexpr char z = char(0x80);
    const __m128i aFromA = _mm_setr_epi8(2, 1, 0, 5, 4, 3, 8, 7, 6, 11, 10, 9, 14, 13, 12, z);
    const __m128i aFromB = _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, z, z, z, 1);
    const __m128i bFromA = _mm_setr_epi8(z, 15, z, z, z, z, z, z, z, z, z, z, z, z, z, z);
    const __m128i bFromB = _mm_setr_epi8(0, z, 4, 3, 2, 7, 6, 5, 10, 9, 8, 13, 12, 11, z, 15);
    const __m128i bFromC = _mm_setr_epi8(z, z, z, z, z, z, z, z, z, z, z, z, z, z, 0, z);
    const __m128i cFromB = _mm_setr_epi8(14, z, z, z, z, z, z, z, z, z, z, z, z, z, z, z);
    const __m128i cFromC = _mm_setr_epi8(z, 3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10, 15, 14, 13);
    size_t i = 0;
    for (; i + 16 <= pixelCount; i += 16) {
        const uint8_t *in = src + i * 3;
        uint8_t *out = dst + i * 3;
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 16));
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i *>(in + 32));
        const __m128i outA = _mm_or_si128(_mm_shuffle_epi8(a, aFromA), _mm_shuffle_epi8(b, aFromB));
        const __m128i outB = _mm_or_si128(_mm_or_si128(_mm_shuffle_epi8(a, bFromA),
                                              _mm_shuffle_epi8(b, bFromB)),
            _mm_shuffle_epi8(c, bFromC));
        const __m128i outC = _mm_or_si128(_mm_shuffle_epi8(b, cFromB), _mm_shuffle_epi8(c, cFromC));
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out), outA);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 16), outB);
        _mm_storeu_si128(reinterpret_cast<__m128i *>(out + 32), outC);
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
