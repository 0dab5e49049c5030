// Pictures read small for thumbnails: libjpeg's scaling, the limits that keep a huge or
// hostile file from exhausting the program, and bitmaps within their size limit.
#include "jpegio/thumbnail_jpeg.h"
#include "jpegio/thumbnail_source.h"
#include "tests/jpegio/jpeg_fixtures.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace korimo {
namespace {

// A file whose frame header claims the given size; the rest is a small real picture.
std::vector<uint8_t> withClaimedSize(std::vector<uint8_t> jpeg, uint16_t width, uint16_t height)
{
    for (const test::Segment &s : test::headerSegments(jpeg)) {
        if (s.marker == 0xC0) {
            jpeg[s.offset + 5] = uint8_t(height >> 8);
            jpeg[s.offset + 6] = uint8_t(height);
            jpeg[s.offset + 7] = uint8_t(width >> 8);
            jpeg[s.offset + 8] = uint8_t(width);
        }
    }
    return jpeg;
}

TEST(ThumbnailJpeg, ScalesWhileDecoding)
{
    test::TempDir dir;
    const Pixmap picture = test::gradientPicture(203, 61);
    test::writeFile(dir.file("a.jpg"), test::encodePicture(picture));
    for (int scale : { 1, 2, 4, 8 }) {
        Pixmap out;
        ASSERT_EQ(readJpegThumbnail(dir.file("a.jpg"), scale, out), 0) << scale;
        EXPECT_EQ(out.Width, (203 + scale - 1) / scale);
        EXPECT_EQ(out.Height, (61 + scale - 1) / scale);
    }
    Pixmap out;
    EXPECT_EQ(readJpegThumbnail(dir.file("a.jpg"), 3, out), -1);
}

TEST(ThumbnailJpeg, RefusesWhatCannotOrMustNotBeRead)
{
    test::TempDir dir;
    const std::vector<uint8_t> small = test::encodePicture(test::gradientPicture(16, 16));
    test::writeFile(dir.file("empty.jpg"), {});
    test::writeFile(dir.file("text.jpg"), { 'n', 'o', 't' });
    // A header claiming 60000 × 60000: beyond the program's pixel limit, refused before
    // anything is decoded or allocated.
    test::writeFile(dir.file("huge.jpg"), withClaimedSize(small, 60000, 60000));
    mkfifo(dir.file("pipe.jpg").c_str(), 0644); // opening it must not hang
    for (const char *name : { "missing.jpg", "empty.jpg", "text.jpg", "huge.jpg", "pipe.jpg" }) {
        Pixmap out = test::flatPicture(2, 2, 1, 2, 3);
        EXPECT_EQ(readJpegThumbnail(dir.file(name), 8, out), -1) << name;
        EXPECT_TRUE(out.isNull()) << name;
    }
}

TEST(ThumbnailJpeg, MemoryTimeAndCancelStopTheDecode)
{
    test::TempDir dir;
    // A progressive file keeps every coefficient: 1200 × 1200 grey needs about 3 MB.
    test::writeFile(dir.file("p.jpg"),
        test::encodeGreyWithLibjpeg(test::gradientPicture(1200, 1200), 90, true));
    Pixmap out;
    ThumbnailDecodeLimits tight;
    tight.MemoryBytes = 1 << 20;
    EXPECT_EQ(readJpegThumbnail(dir.file("p.jpg"), 8, out, tight), -1);
    ASSERT_EQ(readJpegThumbnail(dir.file("p.jpg"), 8, out), 0);
    EXPECT_EQ(out.Width, 150);

    ThumbnailDecodeLimits late;
    late.Time = std::chrono::milliseconds(-1); // already past its time
    EXPECT_EQ(readJpegThumbnail(dir.file("p.jpg"), 8, out, late), -1);

    const std::atomic<bool> cancelled { true };
    ThumbnailDecodeLimits cancel;
    cancel.Cancel = &cancelled;
    EXPECT_EQ(readJpegThumbnail(dir.file("p.jpg"), 8, out, cancel), -1);
    EXPECT_TRUE(out.isNull());
}

TEST(ThumbnailSource, ReadsByKindAndLimitsBitmaps)
{
    test::TempDir dir;
    test::writeFile(dir.file("a.jpg"), test::encodePicture(test::gradientPicture(64, 32)));
    test::writeFile(dir.file("b.bmp"), test::bitmapFile(test::flatPicture(40, 20, 30, 20, 10)));
    // A bitmap header claiming 8000 × 8000 (64 megapixels): over the thumbnail limit.
    std::vector<uint8_t> big = test::readFile(dir.file("b.bmp"));
    const int32_t side = 8000;
    for (int k = 0; k < 4; ++k)
        big[size_t(18 + k)] = big[size_t(22 + k)] = uint8_t(side >> (8 * k));
    test::writeFile(dir.file("big.bmp"), big);

    struct Case
    {
        const char *name;
        TFileExtType kind;
        int width, height; // 0: no picture
    };
    const Case cases[] = {
        { "a.jpg", ftJPEG, 8, 4 },
        { "b.bmp", ftBMP, 40, 20 },
        { "big.bmp", ftBMP, 0, 0 },
        { "a.jpg", ftMMEDIA, 0, 0 },
        { "b.bmp", ftJPEG, 0, 0 },
        { "a.jpg", ftBMP, 0, 0 },
    };
    for (const Case &c : cases) {
        ThumbnailSourceRequest request;
        request.Path = dir.file(c.name);
        request.Kind = c.kind;
        Pixmap out;
        EXPECT_EQ(readThumbnailSource(request, out), c.width > 0) << c.name << " " << c.kind;
        EXPECT_EQ(out.Width, c.width) << c.name;
        EXPECT_EQ(out.Height, c.height) << c.name;
    }
}

} // namespace
} // namespace korimo
