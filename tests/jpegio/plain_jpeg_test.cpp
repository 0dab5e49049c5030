// Plain libjpeg load and save: what the image view and the slideshow use.
#include "jpegio/plain_jpeg.h"
#include "tests/jpegio/jpeg_fixtures.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

namespace korimo {
namespace {

TEST(PlainJpeg, RoundTripKeepsSizeAndLooks)
{
    test::TempDir dir;
    const Pixmap picture = test::gradientPicture(17, 9); // odd sizes reach the edge blocks
    // rowsOf gives the writer a row view of the picture; 0 means success.
    ASSERT_EQ(writePlainJpeg(dir.file("a.jpg"), rowsOf(picture), 90), 0);
    Pixmap back;
    ASSERT_EQ(readPlainJpeg(dir.file("a.jpg"), back), 0);
    EXPECT_EQ(back.Width, 17);
    EXPECT_EQ(back.Height, 9);
    // The bar is 30 dB here, lower than the 35 the project encoder's tests ask of smooth pictures.
    EXPECT_GT(test::psnr(picture, back), 30.0);
}

TEST(PlainJpeg, ScaledDecodingAsTheCallerChooses)
{
    test::TempDir dir;
    const Pixmap picture = test::gradientPicture(67, 41);
    ASSERT_EQ(writePlainJpeg(dir.file("a.jpg"), rowsOf(picture), 90), 0);
    struct Case
    {
        int eighths, width, height;
    };
    // Sides are rounded up; 8 and values outside 1..7 decode the whole picture.
    for (const Case c : { Case { 1, 9, 6 }, Case { 2, 17, 11 }, Case { 5, 42, 26 },
             Case { 8, 67, 41 }, Case { 0, 67, 41 }, Case { 9, 67, 41 } }) {
        int32_t askedW = 0, askedH = 0;
        Pixmap out;
        ASSERT_EQ(readPlainJpeg(dir.file("a.jpg"), out,
                      [&](int32_t w, int32_t h) {
                          askedW = w;
                          askedH = h;
                          return c.eighths;
                      }),
            0);
        EXPECT_EQ(askedW, 67);
        EXPECT_EQ(askedH, 41);
        EXPECT_EQ(out.Width, c.width) << c.eighths;
        EXPECT_EQ(out.Height, c.height) << c.eighths;
    }
}

TEST(PlainJpeg, BottomUpSurfaceEncodesLikeTheTopFirstPicture)
{
    test::TempDir dir;
    const Pixmap picture = test::noisePicture(13, 7, 5);
    DisplayBuffer surface;
    ASSERT_TRUE(surface.allocate(13, 7));
    surface.fillFrom(picture);
    // The same pixels written from a Pixmap and from the display surface must give identical
    // files, so rowsOf has to yield the surface's rows top first.
    ASSERT_EQ(writePlainJpeg(dir.file("pixmap.jpg"), rowsOf(picture), 90), 0);
    ASSERT_EQ(writePlainJpeg(dir.file("surface.jpg"), rowsOf(surface), 90), 0);
    EXPECT_EQ(test::readFile(dir.file("pixmap.jpg")), test::readFile(dir.file("surface.jpg")));
}

TEST(PlainJpeg, GreyFilesComeOutAsEqualChannels)
{
    const std::vector<uint8_t> grey = test::encodeGreyWithLibjpeg(test::gradientPicture(16, 8));
    Pixmap out;
    ASSERT_EQ(decodePlainJpeg(grey.data(), grey.size(), out), 0);
    ASSERT_EQ(out.Width, 16);
    // Steps three bytes per pixel; a one-component file must come out with all three channels
    // equal.
    for (size_t i = 0; i < out.Pixels.size(); i += 3) {
        ASSERT_EQ(out.Pixels[i], out.Pixels[i + 1]);
        ASSERT_EQ(out.Pixels[i], out.Pixels[i + 2]);
    }
}

TEST(PlainJpeg, UnreadableFilesFailAndLeaveNothing)
{
    test::TempDir dir;
    test::writeFile(dir.file("empty.jpg"), {});
    test::writeFile(dir.file("text.jpg"), { 'n', 'o', 't', ' ', 'j', 'p', 'e', 'g' });
    std::vector<uint8_t> header = test::encodePicture(test::gradientPicture(8, 8));
    // Cutting at 20 bytes leaves no frame header, so the decoder has no size to work with.
    header.resize(20); // SOI and part of APP0 only: no frame
    test::writeFile(dir.file("header.jpg"), header);
    for (const char *name : { "missing.jpg", "empty.jpg", "text.jpg", "header.jpg" }) {
        // out starts as a non-empty 2 × 2 picture, so isNull shows that a failed read clears it.
        Pixmap out = test::flatPicture(2, 2, 1, 2, 3);
        EXPECT_EQ(readPlainJpeg(dir.file(name), out), -1) << name;
        EXPECT_TRUE(out.isNull()) << name;
    }
}

TEST(PlainJpeg, FailedWriteKeepsTheExistingFile)
{
    test::TempDir dir;
    const std::string path = dir.file("keep.jpg");
    test::writeFile(path, { 1, 2, 3 });
    // An empty PixelRows fails, and the bytes already in the file stay as they were.
    EXPECT_EQ(writePlainJpeg(path, PixelRows(), 90), -1);
    EXPECT_EQ(test::readFile(path), (std::vector<uint8_t> { 1, 2, 3 }));
    // A path inside a missing folder fails with -1 as well.
    EXPECT_EQ(
        writePlainJpeg(dir.file("no/such/folder.jpg"), rowsOf(test::gradientPicture(4, 4)), 90),
        -1);
}

} // namespace
} // namespace korimo
