// Picture buffers: sizes the program accepts, and the red/blue exchange of file formats.
#include "engine/pixmap.h"
#include "engine/display_buffer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace korimo {
namespace {

TEST(Pixmap, SupportedSizes)
{
    EXPECT_TRUE(isSupportedPictureSize(1, 1));
    EXPECT_TRUE(isSupportedPictureSize(65535, 8192));
    EXPECT_FALSE(isSupportedPictureSize(0, 10));
    EXPECT_FALSE(isSupportedPictureSize(65536, 1));
    EXPECT_FALSE(isSupportedPictureSize(65535, 65535)); // too many pixels
    Pixmap p;
    EXPECT_FALSE(allocatePixmap(p, -3, 4));
    EXPECT_TRUE(p.isNull());
}

TEST(Pixmap, SwapRedBlueAtEveryLengthAndInPlace)
{
    for (size_t count = 0; count <= 40; ++count) { // two sixteen-pixel steps and every tail
        std::vector<uint8_t> src(count * 3 + 1, 0xEE); // one byte of slack past the end
        for (size_t i = 0; i < count * 3; ++i)
            src[i] = uint8_t(i + 1);
        std::vector<uint8_t> dst(count * 3 + 1, 0xEE);
        swapRedBlue(src.data(), dst.data(), count);
        for (size_t i = 0; i < count; ++i) {
            ASSERT_EQ(dst[i * 3], src[i * 3 + 2]) << count;
            ASSERT_EQ(dst[i * 3 + 1], src[i * 3 + 1]) << count;
            ASSERT_EQ(dst[i * 3 + 2], src[i * 3]) << count;
        }
        EXPECT_EQ(dst.back(), 0xEE) << "wrote past " << count << " pixels";
        swapRedBlue(src.data(), src.data(), count);
        src.pop_back();
        dst.pop_back();
        EXPECT_EQ(src, dst) << count;
    }
}

} // namespace
} // namespace korimo

// Picture buffers skip the zeroing pass and large ones have mappings of their own: they
// still start zero, grow and copy like any buffer, and a display surface's padding too.
TEST(Pixmap, FreshPicturesAreZeroOnEitherSideOfTheOwnMappingSize)
{
    for (const int32_t height : { 4, 700, 1366, 2000 }) { // 12 KB .. 12 MB at width 2000
        korimo::Pixmap p;
        ASSERT_TRUE(korimo::allocatePixmap(p, 2000, height));
        EXPECT_TRUE(std::all_of(p.Pixels.begin(), p.Pixels.end(), [](uint8_t b) { return b == 0; }))
            << height;
        p.Pixels.back() = 7;
        const korimo::Pixmap copy = p;
        EXPECT_EQ(copy.Pixels, p.Pixels);
        EXPECT_EQ(std::vector<uint8_t>(p.Pixels.begin(), p.Pixels.end()), p.Pixels);

        korimo::DisplayBuffer surface;
        ASSERT_TRUE(surface.allocate(1999, height));
        const uint8_t *bits = surface.bits();
        const size_t bytes = size_t(surface.stride()) * size_t(height);
        EXPECT_TRUE(std::all_of(bits, bits + bytes, [](uint8_t b) { return b == 0; }));
        surface.pictureRow(0)[1999 * 3] = 1; // the last row's padding is the buffer's end
    }
}

// A tall picture is copied into its display surface by several workers, band by band.
TEST(Pixmap, DisplayFillCopiesEveryRowBottomUp)
{
    for (const char *threads : { "1", "3" }) {
        setenv("KORIMO_THREADS", threads, 1);
        korimo::Pixmap p;
        ASSERT_TRUE(korimo::allocatePixmap(p, 37, 3000)); // 47 bands of 64 rows
        for (size_t i = 0; i < p.Pixels.size(); ++i)
            p.Pixels[i] = uint8_t(i * 7 + i / 111);
        korimo::DisplayBuffer surface;
        ASSERT_TRUE(surface.allocate(37, 3000));
        surface.fillFrom(p);
        for (int32_t y = 0; y < 3000; ++y)
            ASSERT_EQ(std::memcmp(surface.bits() + size_t(2999 - y) * size_t(surface.stride()),
                          p.row(y), p.rowStride()),
                0)
                << threads << " threads, row " << y;
    }
    unsetenv("KORIMO_THREADS");
}
