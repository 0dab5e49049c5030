// Short runs of pixels moved as machine words rather than byte by byte. A pixel is read
// as the 32-bit word that ends at its last byte (the first pixel of a run: the word that
// starts at its first byte), so no byte outside the run is read; a run is written back as
// whole 64-bit words. Pixel indexes are template arguments so that every shift is a
// constant and the code unrolls into a handful of shifts and ors.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <utility>

namespace korimo::masks {

static_assert(
    __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "pixels are packed as little-endian words");

// Pixel j of a run of at least two pixels: blue in bits 0-7, green 8-15, red 16-23.
inline uint32_t loadPixel(const uint8_t *run, int j)
{
    uint32_t v;
    if (j == 0) {
        std::memcpy(&v, run, 4);
        return v & 0xFFFFFF;
    }
    std::memcpy(&v, run + j * 3 - 1, 4);
    return v >> 8;
}

template <size_t... J>
inline void loadPixels(const uint8_t *run, uint32_t *p, std::index_sequence<J...>)
{
    ((p[J] = loadPixel(run, int(J))), ...);
}

// The N pixels of a run.
template <int N> inline void loadPixels(const uint8_t *run, uint32_t (&p)[N])
{
    loadPixels(run, p, std::make_index_sequence<N>());
}

// The 3 * N bytes of N pixels.
template <int N> struct PixelWords
{
    static constexpr int kBytes = 3 * N;
    uint64_t w[(kBytes + 7) / 8];
};

template <int N, int J> inline void placePixel(PixelWords<N> &words, uint32_t pixel)
{
    constexpr int bit = 24 * J, k = bit / 64, shift = bit % 64;
    words.w[k] |= uint64_t(pixel) << shift;
    if constexpr (shift > 40)
        words.w[k + 1] |= uint64_t(pixel) >> (64 - shift);
}

template <int N, size_t... J>
inline PixelWords<N> packPixels(const uint32_t (&p)[N], std::index_sequence<J...>)
{
    PixelWords<N> out = {};
    (placePixel<N, int(J)>(out, p[J]), ...);
    return out;
}

// N pixels, each in the low 24 bits of its entry, packed one after the other.
template <int N> inline PixelWords<N> packPixels(const uint32_t (&p)[N])
{
    return packPixels(p, std::make_index_sequence<N>());
}

// Whole runs are moved one 64-bit word at a time: a single wide copy of a struct whose
// words were just computed one by one would wait for them to reach memory first.
template <int N> inline PixelWords<N> loadWords(const uint8_t *from)
{
    static_assert(PixelWords<N>::kBytes % 8 == 0, "whole words only");
    PixelWords<N> out;
    for (int k = 0; k < PixelWords<N>::kBytes / 8; ++k)
        std::memcpy(&out.w[k], from + 8 * k, 8);
    return out;
}

template <int N> inline void storeWords(uint8_t *to, const PixelWords<N> &words)
{
    static_assert(PixelWords<N>::kBytes % 8 == 0, "whole words only");
    for (int k = 0; k < PixelWords<N>::kBytes / 8; ++k)
        std::memcpy(to + 8 * k, &words.w[k], 8);
}

} // namespace korimo::masks
