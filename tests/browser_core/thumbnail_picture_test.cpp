// What a thumbnail cell shows: the scaling rule, the placement in the square, and the
// pixels of reductions and enlargements.
#include "browser/core/thumbnail_picture.h"

#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

namespace korimo {
namespace {

TEST(ThumbnailPicture, LongerSideFillsTheSquareCentred)
{
    struct Case
    {
        int32_t w, h, size;
        ThumbnailPlacement expected;
    };
    const Case cases[] = {
        { 40, 20, 80, { 0, 20, 80, 40 } }, // small pictures are enlarged
        { 500, 375, 80, { 0, 10, 80, 60 } },
        { 375, 500, 80, { 10, 0, 60, 80 } },
        { 333, 500, 80, { 13, 0, 53, 80 } }, // rounded down, offsets towards zero
        { 7, 7, 32, { 0, 0, 32, 32 } },
        { 5000, 3, 80, { 0, 39, 80, 1 } }, // a line stays at least one pixel high
        { 0, 10, 80, {} },
    };
    for (const Case &c : cases) {
        const ThumbnailPlacement p = PlaceThumbnail(c.w, c.h, c.size);
        EXPECT_EQ(p.Left, c.expected.Left) << c.w << "x" << c.h;
        EXPECT_EQ(p.Top, c.expected.Top) << c.w << "x" << c.h;
        EXPECT_EQ(p.Width, c.expected.Width) << c.w << "x" << c.h;
        EXPECT_EQ(p.Height, c.expected.Height) << c.w << "x" << c.h;
    }
}

TEST(ThumbnailPicture, EnlargementRepeatsPixelsOnTheBackground)
{
    const Pixmap picture = test::noisePicture(40, 20, 7);
    const Pixmap square = ComposeThumbnail(picture, 80, 0x00102030); // R 0x30, G 0x20, B 0x10
    ASSERT_EQ(square.Width, 80);
    ASSERT_EQ(square.Height, 80);
    for (int32_t y : { 0, 19, 60, 79 }) // above and below the picture: the grid's colour
        EXPECT_EQ(square.row(y)[0 * 3 + 0], 0x10) << y;
    EXPECT_EQ(square.row(0)[2], 0x30);
    for (int32_t y = 0; y < 40; ++y) {
        for (int32_t x = 0; x < 80; ++x) {
            const uint8_t *out = square.row(20 + y) + x * 3;
            const uint8_t *in = picture.row(y / 2) + (x / 2) * 3;
            ASSERT_TRUE(out[0] == in[0] && out[1] == in[1] && out[2] == in[2]) << x << "," << y;
        }
    }
}

TEST(ThumbnailPicture, ReductionAveragesTheCoveredPixels)
{
    // Black and white columns reduced by half: every cell covers one of each.
    Pixmap picture = test::flatPicture(64, 64, 0, 0, 0);
    for (int32_t y = 0; y < 64; ++y)
        for (int32_t x = 1; x < 64; x += 2)
            std::fill(picture.row(y) + x * 3, picture.row(y) + x * 3 + 3, 255);
    const Pixmap square = ComposeThumbnail(picture, 32, 0);
    for (uint8_t v : square.Pixels)
        ASSERT_EQ(v, 128);
    EXPECT_EQ(
        ComposeThumbnail(Pixmap(), 32, 0x00FFFFFF).Pixels, std::vector<uint8_t>(32 * 32 * 3, 255));
}

} // namespace
} // namespace korimo
