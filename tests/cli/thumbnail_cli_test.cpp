// korimo-cli thumbnail: the grid's pictures as PNG files, read back with libpng.
#include "tests/cli/cli_runner.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>
#include <png.h>

#include <filesystem>
#include <sys/stat.h>

namespace korimo {
namespace {

using test::runCli;

// The PNG's pixels as B, G, R (empty when libpng rejects the file).
Pixmap readPng(const std::string &path)
{
    // libpng's simplified API needs a zeroed png_image with its version set before begin_read.
    png_image image {};
    image.version = PNG_IMAGE_VERSION;
    Pixmap out;
    // When the header is rejected, out keeps its default state.
    if (!png_image_begin_read_from_file(&image, path.c_str()))
        return out;
    // Setting the format between begin_read and finish_read makes libpng convert to 3 bytes per
    // pixel in B, G, R order.
    image.format = PNG_FORMAT_BGR;
    out.Width = int32_t(image.width);
    out.Height = int32_t(image.height);
    out.Pixels.resize(PNG_IMAGE_SIZE(image));
    // A row stride of 0 asks libpng for rows packed at width * 3 bytes. On failure out is reset,
    // so callers never see a half-filled buffer with a size.
    if (!png_image_finish_read(&image, nullptr, out.Pixels.data(), 0, nullptr))
        out = Pixmap();
    return out;
}

// One bitmap and one JPEG are thumbnailed at --size 32 into out, which is two folders deep and
// does not exist yet, so the command must create the whole path.
TEST(ThumbnailCli, WritesJpegAndBitmapThumbnailsIntoANewFolder)
{
    test::TempDir dir;
    // The last three numbers of flatPicture are the ones read back at the centre as B, G and R.
    test::writeFile(dir.file("a.bmp"), test::bitmapFile(test::flatPicture(40, 20, 30, 20, 10)));
    test::writePpm(dir.file("b.ppm"), test::flatPicture(64, 128, 200, 100, 50));
    // Quality 100 keeps the JPEG's flat colour within the tolerance of 2 checked below.
    ASSERT_EQ(
        runCli({ "encode", dir.file("b.ppm"), dir.file("b.jpg"), "--quality", "100" }).status, 0);
    const std::string out = dir.file("new/sub");
    const auto r = runCli(
        { "thumbnail", dir.file("a.bmp"), dir.file("b.jpg"), "--size", "32", "--out", out });
    ASSERT_EQ(r.status, 0) << r.err;

    struct Case
    {
        const char *name;
        int centreB, centreG, centreR;
        // a.bmp is wider than tall, so the test expects white above and below it (row 2); b.jpg is
        // taller than wide, so white lies left and right of it (column 2).
        int blankX, blankY; // a pixel of the grid's white around the picture
    };
    for (const Case &c :
        { Case { "a.png", 30, 20, 10, 16, 2 }, Case { "b.png", 200, 100, 50, 2, 16 } }) {
        SCOPED_TRACE(c.name);
        const Pixmap png = readPng(out + "/" + c.name);
        ASSERT_EQ(png.Width, 32);
        ASSERT_EQ(png.Height, 32);
        // row(16) plus 16 * 3 bytes is pixel (16, 16), since each BGR pixel is 3 bytes.
        const uint8_t *centre = png.row(16) + 16 * 3;
        EXPECT_NEAR(centre[0], c.centreB, 2);
        EXPECT_NEAR(centre[1], c.centreG, 2);
        EXPECT_NEAR(centre[2], c.centreR, 2);
        const uint8_t *blank = png.row(c.blankY) + c.blankX * 3;
        // The AND of the three channels equals 0xFF only when every channel is 0xFF, that is
        // white.
        EXPECT_EQ(blank[0] & blank[1] & blank[2], 0xFF);
    }
}

TEST(ThumbnailCli, ReadOnlyOrUnreadableIsReportedAndTouchesNothing)
{
    test::TempDir dir;
    test::writeFile(dir.file("a.bmp"), test::bitmapFile(test::flatPicture(8, 8, 1, 2, 3)));
    test::writeFile(dir.file("b.bmp"), test::bitmapFile(test::flatPicture(8, 8, 1, 2, 3)));
    // Only three bytes, starting like a JPEG, so reading the file as a picture fails.
    test::writeFile(dir.file("junk.jpg"), { 0xFF, 0xD8, 0xFF });
    const std::string out = dir.file("out");
    std::filesystem::create_directory(out);
    // The old a.png is made read-only so that writing it fails. Its content must survive
    // unchanged.
    test::writeFile(out + "/a.png", { 'o', 'l', 'd' });
    ::chmod((out + "/a.png").c_str(), 0444);

    const auto r = runCli(
        { "thumbnail", dir.file("a.bmp"), dir.file("junk.jpg"), dir.file("b.bmp"), "--out", out });
    // Status 1 means some inputs failed while the remaining ones were still processed.
    EXPECT_EQ(r.status, 1);
    // One line per failed input, in the order the inputs were given, each prefixed with the
    // program name and the input path.
    EXPECT_EQ(r.err,
        "korimo-cli: " + dir.file("a.bmp") + ": cannot write " + out
            + "/a.png: the file is read-only\n" + "korimo-cli: " + dir.file("junk.jpg")
            + ": not a picture that can be read (JPEG or bitmap)\n");
    EXPECT_EQ(test::readFile(out + "/a.png"), (std::vector<uint8_t> { 'o', 'l', 'd' }));
    // With no --size given, the 8 x 8 bitmap is expected to come out 80 pixels wide.
    EXPECT_EQ(readPng(out + "/b.png").Width, 80); // the others are still written
    // Nothing but the two files: no temporary left behind.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(out), {}), 2);
}

} // namespace
} // namespace korimo
