// The baseline encoder's bytes: headers, tables, the integer DCT and the entropy coding.
#include "jpegio/block_encoder.h"
#include "jpegio/encoder_tables.h"
#include "jpegio/jpeg_decoder.h"
#include "tests/jpegio/jpeg_fixtures.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

namespace korimo {
namespace {

using test::encodePicture;
using test::headerSegments;
using test::scanData;

std::vector<uint8_t> bytesAt(const std::vector<uint8_t> &v, size_t offset, size_t n)
{
    return std::vector<uint8_t>(v.begin() + long(offset), v.begin() + long(offset + n));
}

TEST(Encoder, HeaderSegmentsInOrder)
{
    const auto jpeg = encodePicture(test::gradientPicture(17, 9), 90, "abc");
    ASSERT_EQ(jpeg[0], 0xFF);
    ASSERT_EQ(jpeg[1], 0xD8);
    const auto s = headerSegments(jpeg);
    std::vector<uint8_t> markers;
    std::vector<size_t> lengths;
    for (const auto &seg : s) {
        markers.push_back(seg.marker);
        lengths.push_back(seg.length);
    }
    EXPECT_EQ(markers, (std::vector<uint8_t> { 0xE0, 0xFE, 0xDB, 0xDB, 0xC4, 0xC4, 0xC4, 0xC4,
                                               0xC0, 0xDA }));
    // Total sizes, marker included: APP0 18, COM "abc" 2+6, DQT 69, DHT 33/33/183/183.
    EXPECT_EQ(lengths, (std::vector<size_t> { 18, 8, 69, 69, 33, 33, 183, 183, 19, 14 }));

    EXPECT_EQ(bytesAt(jpeg, s[0].offset, 18),
              (std::vector<uint8_t> { 0xFF, 0xE0, 0x00, 0x10, 'J', 'F', 'I', 'F', 0x00, 0x01,
                                      0x02, 0x00, 0x00, 0x01, 0x00, 0x01, 0x00, 0x00 }));
    EXPECT_EQ(bytesAt(jpeg, s[1].offset, 8),
              (std::vector<uint8_t> { 0xFF, 0xFE, 0x00, 0x06, 'a', 'b', 'c', 0x00 }));
    EXPECT_EQ(jpeg[s[2].offset + 4], 0);
    EXPECT_EQ(jpeg[s[3].offset + 4], 1);
    EXPECT_EQ(bytesAt(jpeg, s[8].offset, 19),
              (std::vector<uint8_t> { 0xFF, 0xC0, 0x00, 0x11, 0x08, 0x00, 0x09, 0x00, 0x11, 0x03,
                                      0x00, 0x11, 0x00, 0x01, 0x11, 0x01, 0x02, 0x11, 0x01 }));
    EXPECT_EQ(bytesAt(jpeg, s[9].offset, 14),
              (std::vector<uint8_t> { 0xFF, 0xDA, 0x00, 0x0C, 0x03, 0x00, 0x00, 0x01, 0x11, 0x02,
                                      0x11, 0x00, 0x3F, 0x00 }));
    EXPECT_EQ(bytesAt(jpeg, s[4].offset, 33),
              std::vector<uint8_t>(kDhtLuminanceDc, kDhtLuminanceDc + 33));
    EXPECT_EQ(bytesAt(jpeg, s[7].offset, 183),
              std::vector<uint8_t>(kDhtChrominanceAc, kDhtChrominanceAc + 183));
    EXPECT_EQ(jpeg[jpeg.size() - 2], 0xFF);
    EXPECT_EQ(jpeg[jpeg.size() - 1], 0xD9);
}

TEST(Encoder, NoCommentSegmentForAnEmptyComment)
{
    const auto s = headerSegments(encodePicture(test::gradientPicture(8, 8), 90, ""));
    for (const auto &seg : s)
        EXPECT_NE(seg.marker, 0xFE);
}

// The DQT entries (zig-zag order) for a quality.
std::vector<uint8_t> dqtEntries(int quality, int table)
{
    const auto jpeg = encodePicture(test::gradientPicture(8, 8), quality);
    for (const auto &seg : headerSegments(jpeg))
        if (seg.marker == 0xDB && jpeg[seg.offset + 4] == table)
            return bytesAt(jpeg, seg.offset + 5, 64);
    return {};
}

std::vector<uint8_t> zigZagOf(const uint8_t natural[64])
{
    std::vector<uint8_t> out;
    for (int k = 0; k < 64; ++k)
        out.push_back(natural[kZigZag[size_t(k)]]);
    return out;
}

TEST(Encoder, QuantizationTablesFollowQuality)
{
    EXPECT_EQ(dqtEntries(50, 0), zigZagOf(kLuminanceQuant));
    EXPECT_EQ(dqtEntries(50, 1), zigZagOf(kChrominanceQuant));
    EXPECT_EQ(dqtEntries(100, 0), std::vector<uint8_t>(64, 1));
    EXPECT_EQ(dqtEntries(100, 1), std::vector<uint8_t>(64, 1));
    EXPECT_EQ(dqtEntries(0, 0), dqtEntries(1, 0));
    EXPECT_EQ(dqtEntries(101, 1), dqtEntries(100, 1));
    // Quality 1: scale 5000, every entry capped at 255; quality 90: scale 20.
    EXPECT_EQ(dqtEntries(1, 0), std::vector<uint8_t>(64, 255));
    EXPECT_EQ(dqtEntries(90, 0)[0], (20 * 16 + 50) / 100);
    EXPECT_EQ(dqtEntries(90, 1)[63], (20 * 99 + 50) / 100);
    EXPECT_EQ(kZigZag[0], 0);
    EXPECT_EQ(kZigZag[2], 8);
    EXPECT_EQ(kZigZag[9], 24);
    EXPECT_EQ(kZigZag[63], 63);
}

TEST(Encoder, DctMatrixTruncatesTowardZero)
{
    const auto &c = dctMatrix();
    for (int x = 0; x < 8; ++x)
        EXPECT_EQ(c[0][size_t(x)], 362);
    // 512 cos(pi/16) = 502.19 -> 502; the mirrored negative entry -502.19 + 0.5 -> -501.
    EXPECT_EQ(c[1][0], 502);
    EXPECT_EQ(c[1][7], -501);
    EXPECT_EQ(c[4][1], -361);
    EXPECT_EQ(c[7][0], 100);
}

// A flat white block: Y = 127, Cb = Cr = 0. Each row of C sums to 2896 (u = 0) or to 4
// (u > 0, because negative entries round one step toward zero), so F[u][v] = 127 S_u S_v
// >> 20: the DC is 1015, the first row and column 1, everything else 0.
TEST(Encoder, FlatBlockCoefficientsWorkedOutByHand)
{
    const QuantTable ones(scaledQuantTable(kLuminanceQuant, 100));
    int32_t block[64];
    std::fill(block, block + 64, 127);
    int32_t natural[64];
    const uint64_t nonZero = forwardDctQuantize(block, ones, natural);
    EXPECT_EQ(natural[0], 1015);
    for (int i = 1; i < 8; ++i) {
        EXPECT_EQ(natural[i], 1) << i;
        EXPECT_EQ(natural[i * 8], 1) << i;
        for (int j = 1; j < 8; ++j)
            EXPECT_EQ(natural[i * 8 + j], 0);
    }
    // The zig-zag mask of the non-zero AC coefficients: the first row and column.
    uint64_t expected = 0;
    for (int k = 1; k < 64; ++k) {
        const int n = kZigZag[size_t(k)];
        if (n / 8 == 0 || n % 8 == 0)
            expected |= uint64_t(1) << k;
    }
    EXPECT_EQ(nonZero, expected);
    // Truncation toward zero: at quality 90 the first row's 1 / 2 becomes 0.
    const QuantTable q90(scaledQuantTable(kLuminanceQuant, 90));
    forwardDctQuantize(block, q90, natural);
    EXPECT_EQ(natural[0], 1015 / 3);
    EXPECT_EQ(natural[1], 0);
    for (int v : { -128, 0, 127 }) {
        std::fill(block, block + 64, v);
        forwardDctQuantize(block, ones, natural);
        EXPECT_EQ(natural[0], (v * 8386816) >> 20) << v;
    }
}

// Mid grey: all three components are 0, so each block is DC category 0 plus EOB:
// Y "00" "1010", Cb "00" "00", Cr "00" "00" = 14 bits, completed with two 1 bits.
TEST(Encoder, FlatGreyScanWorkedOutByHand)
{
    const auto jpeg = encodePicture(test::flatPicture(8, 8, 128, 128, 128));
    EXPECT_EQ(scanData(jpeg), (std::vector<uint8_t> { 0x28, 0x03 }));
}

// White: Y block DC 1015 at quality 100 (category 10: "11111110" + "1111110111"), then
// the run/size symbols of the fourteen 1s in zig-zag order; each 0xFF is stuffed.
TEST(Encoder, StuffsEveryFFByte)
{
    const auto scan = scanData(encodePicture(test::flatPicture(8, 8, 255, 255, 255), 100));
    ASSERT_GE(scan.size(), 3u);
    EXPECT_EQ(scan[0], 0xFE);
    EXPECT_EQ(scan[1], 0xFD); // 1111110 111..: the DC bits continue
    for (size_t i = 0; i + 1 < scan.size(); ++i)
        if (scan[i] == 0xFF) {
            EXPECT_EQ(scan[i + 1], 0x00) << i;
        }
    DecodedImage out;
    const auto jpeg = encodePicture(test::flatPicture(8, 8, 255, 255, 255), 100);
    ASSERT_EQ(decodeJpegMemory(jpeg.data(), jpeg.size(), out), 0);
    EXPECT_GE(out.Pixels.Pixels[0], 250);
}

// A picture whose size is not a multiple of 8 codes its edge blocks as if the last
// column and row were repeated.
TEST(Encoder, EdgeBlocksRepeatTheLastColumnAndRow)
{
    const Pixmap small = test::noisePicture(9, 10, 7);
    Pixmap padded;
    allocatePixmap(padded, 16, 16);
    for (int y = 0; y < 16; ++y)
        for (int x = 0; x < 16; ++x)
            for (int c = 0; c < 3; ++c)
                padded.row(y)[x * 3 + c] = small.row(std::min(y, 9))[std::min(x, 8) * 3 + c];
    EXPECT_EQ(scanData(encodePicture(small, 75)), scanData(encodePicture(padded, 75)));
}

TEST(Encoder, SmoothPictureComesBackWithinJpegLoss)
{
    const Pixmap picture = test::gradientPicture(123, 77);
    const auto jpeg = encodePicture(picture, 90);
    DecodedImage out;
    ASSERT_EQ(decodeJpegMemory(jpeg.data(), jpeg.size(), out), 0);
    EXPECT_EQ(out.Width, 123);
    EXPECT_EQ(out.Height, 77);
    EXPECT_GE(test::psnr(out.Pixels, picture), 35.0);
}

TEST(Encoder, QuantReciprocalsDivideExactly)
{
    for (int q = 1; q <= 255; ++q) {
        std::array<uint16_t, 64> table;
        table.fill(uint16_t(q));
        const QuantTable t(table);
        for (uint32_t x = 0; x < 32768; ++x)
            ASSERT_EQ((x * t.reciprocal[0]) >> t.shift[0], x / uint32_t(q)) << x << "/" << q;
    }
}

TEST(Encoder, RefusesWhatCannotBeAJpeg)
{
    EncodeRequest request;
    std::vector<uint8_t> bytes;
    EXPECT_EQ(encodeJpegMemory(request, bytes), kSaveNoPicture);
    std::vector<uint8_t> pixels(3);
    request.pixels = pixels.data();
    request.width = 70000;
    request.height = 1;
    EXPECT_EQ(encodeJpegMemory(request, bytes), kSaveNoPicture);
}

} // namespace
} // namespace korimo
