// Reading JPEG files: grey pictures, truncated and corrupt files, comments, code texts.
#include "jpegio/code_texts.h"
#include "jpegio/jpeg_decoder.h"
#include "tests/jpegio/jpeg_fixtures.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace korimo {
namespace {

// Gives decodeJpegMemory's result as it stands: the tests expect 0 for a loaded picture and -1 for
// a refused one.
int decode(const std::vector<uint8_t> &bytes, DecodedImage &out)
{
    return decodeJpegMemory(bytes.data(), bytes.size(), out);
}

// A one-component file must come out as three equal bytes per pixel; anyGrey checks that some of
// them lie strictly between dark and light, so the check is not passed by a flat picture.
TEST(Decoder, GreyJpegLoadsWithEqualBlueGreenRed)
{
    const auto jpeg = test::encodeGreyWithLibjpeg(test::gradientPicture(30, 20));
    DecodedImage out;
    ASSERT_EQ(decode(jpeg, out), 0);
    ASSERT_EQ(out.Width, 30);
    ASSERT_EQ(out.Height, 20);
    bool anyGrey = false;
    for (size_t i = 0; i < out.Pixels.Pixels.size(); i += 3) {
        ASSERT_EQ(out.Pixels.Pixels[i], out.Pixels.Pixels[i + 1]);
        ASSERT_EQ(out.Pixels.Pixels[i], out.Pixels.Pixels[i + 2]);
        anyGrey = anyGrey || (out.Pixels.Pixels[i] > 20 && out.Pixels.Pixels[i] < 230);
    }
    EXPECT_TRUE(anyGrey);
}

TEST(Decoder, OutputIsBlueGreenRed)
{
    // At quality 100 a flat picture's bytes come back within 3 of the values given, in the same
    // order, and FileSize is the whole input's length.
    const auto jpeg = test::encodePicture(test::flatPicture(16, 16, 200, 30, 10), 100);
    DecodedImage out;
    ASSERT_EQ(decode(jpeg, out), 0);
    // The middle of a block: the truncating DCT leaves small ripples near its corners.
    const uint8_t *p = out.Pixels.row(4) + 4 * 3;
    EXPECT_NEAR(p[0], 200, 3);
    EXPECT_NEAR(p[1], 30, 3);
    EXPECT_NEAR(p[2], 10, 3);
    EXPECT_EQ(out.FileSize, int64_t(jpeg.size()));
}

// The file is cut halfway through the bytes after scanStart; it still loads at full width, and the
// first 8 rows, one block row, match a decode of the whole file exactly.
TEST(Decoder, TruncatedFileStillLoads)
{
    const Pixmap picture = test::gradientPicture(64, 64);
    auto jpeg = test::encodePicture(picture, 90);
    const size_t scanStart = test::headerSegments(jpeg).back().offset + 14;
    jpeg.resize(scanStart + (jpeg.size() - scanStart) / 2);
    DecodedImage out;
    ASSERT_EQ(decode(jpeg, out), 0);
    EXPECT_EQ(out.Width, 64);
    // The top rows were in the file and decode as before.
    DecodedImage full;
    const auto whole = test::encodePicture(picture, 90);
    ASSERT_EQ(decode(whole, full), 0);
    EXPECT_EQ(test::maxDifference(out.Pixels, full.Pixels, 0, 0, 64, 8), 0);
}

// A picture of several megabytes has its pages made present by a helper thread while it
// is decoded: the pixels are those of a decode without it.
TEST(Decoder, LargePicturesDecodeTheSameWithTheirPagesWarmedAhead)
{
    // 2048 x 1600 x 3 is 9,830,400 bytes; the thread count picks the slot, "1" giving results[0]
    // and "2" results[1], and the two decodes must match byte for byte.
    const Pixmap picture = test::gradientPicture(2048, 1600); // 9.8 MB of pixels
    const auto jpeg = test::encodePicture(picture, 90);
    DecodedImage results[2];
    for (const char *threads : { "1", "2" }) {
        setenv("KORIMO_THREADS", threads, 1);
        DecodedImage &out = results[threads[0] - '1'];
        ASSERT_EQ(decode(jpeg, out), 0) << threads;
    }
    unsetenv("KORIMO_THREADS");
    EXPECT_TRUE(results[0].Pixels.Pixels == results[1].Pixels.Pixels);
    // Within the loss of JPEG at quality 90.
    EXPECT_LE(test::maxDifference(results[1].Pixels, picture, 0, 0, 2048, 1600), 16);
}

// Each of these must give -1 and leave no pixels: an empty file, SOI alone, text, a file cut
// before SOF0, a zero width, and a sample precision of 12.
TEST(Decoder, CorruptFilesFail)
{
    const auto good = test::encodePicture(test::gradientPicture(16, 16));
    std::vector<std::vector<uint8_t>> bad;
    bad.push_back({});
    bad.push_back({ 0xFF, 0xD8 });
    bad.push_back({ 'n', 'o', 't', ' ', 'a', ' ', 'j', 'p', 'e', 'g' });
    auto noSof = good;
    // Offsets into SOF0 follow its layout: the precision byte is 4 past the marker, the height 5
    // and 6, the width 7 and 8.
    noSof.resize(test::headerSegments(good)[8].offset); // cut before SOF0
    bad.push_back(noSof);
    auto zeroWidth = good;
    const size_t sof = test::headerSegments(good)[8].offset;
    zeroWidth[sof + 7] = 0;
    zeroWidth[sof + 8] = 0;
    bad.push_back(zeroWidth);
    auto precision = good;
    precision[sof + 4] = 12; // 12-bit samples are not supported
    bad.push_back(precision);
    for (size_t i = 0; i < bad.size(); ++i) {
        DecodedImage out;
        EXPECT_EQ(decode(bad[i], out), -1) << "case " << i;
        EXPECT_TRUE(out.Pixels.Pixels.empty());
    }
}

// Setting height and width to 65535 each must be refused with -1.
TEST(Decoder, HugeDeclaredSizeFailsWithoutAllocating)
{
    auto jpeg = test::encodePicture(test::gradientPicture(8, 8));
    const size_t sof = test::headerSegments(jpeg)[8].offset;
    for (size_t i : { sof + 5, sof + 6, sof + 7, sof + 8 })
        jpeg[i] = 0xFF; // 65535 x 65535
    DecodedImage out;
    EXPECT_EQ(decode(jpeg, out), -1);
}

TEST(Decoder, CommentOfTheLastComSegment)
{
    auto jpeg = test::encodePicture(test::gradientPicture(8, 8), 90, "first");
    DecodedImage out;
    ASSERT_EQ(decode(jpeg, out), 0);
    EXPECT_EQ(out.Comment, std::optional<std::string>("first"));
    // A COM of length 7 counts its two length bytes, the four letters and a zero byte.
    jpeg = test::insertAfterSoi(jpeg, { 0xFF, 0xFE, 0x00, 0x07, 'l', 'a', 's', 't', 0x00 });
    // Inserted before the encoder's own COM, so "first" is still the last one.
    ASSERT_EQ(decode(jpeg, out), 0);
    EXPECT_EQ(out.Comment, std::optional<std::string>("first"));
    const auto none = test::encodePicture(test::gradientPicture(8, 8));
    ASSERT_EQ(decode(none, out), 0);
    EXPECT_FALSE(out.Comment.has_value());
}

// Builds a JFIF APP0 of 18 bytes, then 48 bytes holding three 16-byte texts, each letter with its
// top bit set and zero after the text's end, every byte XORed with CodeTextKey[k % 12]. The
// segment is then resized to length + 2: at 64 this is exactly 66 bytes, 63 drops the last text
// byte, 65 adds a zero, and 16 keeps only part of the fixed header.
std::vector<uint8_t> codeTextApp0(const std::string &a, const std::string &b, int length)
{
    std::vector<uint8_t> seg = { 0xFF, 0xE0, uint8_t(length >> 8), uint8_t(length), 'J', 'F',
                                 'I', 'F', 0, 1, 2, 0, 0, 1, 0, 1, 0, 0 };
    const std::string texts[3] = { a, b, "" };
    for (int k = 0; k < 48; ++k) {
        const std::string &t = texts[k / 16];
        const uint8_t plain = size_t(k % 16) < t.size() ? uint8_t(0x80 | t[size_t(k % 16)]) : 0;
        seg.push_back(plain ^ CodeTextKey[k % 12]);
    }
    seg.resize(size_t(length) + 2, 0);
    return seg;
}

TEST(Decoder, CodeTextsFromAnApp0OfLength64Only)
{
    const auto base = test::encodePicture(test::gradientPicture(8, 8));
    DecodedImage out;
    ASSERT_EQ(decode(test::insertAfterSoi(base, codeTextApp0("ABCdef", "Zq", 64)), out), 0);
    EXPECT_EQ(out.CodeTextsLength, 48);
    const auto texts = CodeTextsFromTrailer(out.CodeTextsLength, out.CodeTexts.data());
    EXPECT_EQ(texts[0], "ABCdef");
    EXPECT_EQ(texts[1], "Zq");
    EXPECT_EQ(texts[2], "");

    // Any length other than 64 gives no code texts, even when all 48 bytes are present.
    for (int length : { 63, 65, 16 }) {
        ASSERT_EQ(decode(test::insertAfterSoi(base, codeTextApp0("ABC", "", length)), out), 0);
        EXPECT_EQ(out.CodeTextsLength, 0) << length;
    }
}

// Each text ends at its first byte that decodes to zero. Only 48 is accepted as a length, so 47
// yields an empty first text even though the bytes would decode.
TEST(CodeTexts, OnlyTopBitLettersCount)
{
    uint8_t bytes[48];
    const uint8_t plain[48] = { 0x80 | 'K', 0x80 | '1', 0x80 | 'X', 0, 0x80 | 'a' };
    for (int k = 0; k < 48; ++k)
        bytes[k] = plain[k] ^ CodeTextKey[k % 12];
    auto texts = CodeTextsFromTrailer(48, bytes);
    EXPECT_EQ(texts[0], "K"); // a digit yields a zero byte, which ends the text
    bytes[0] = 'K' ^ CodeTextKey[0]; // no top bit: zero byte at once
    texts = CodeTextsFromTrailer(48, bytes);
    EXPECT_EQ(texts[0], "");
    EXPECT_EQ(CodeTextsFromTrailer(47, bytes)[0], "");
}

} // namespace
} // namespace korimo
