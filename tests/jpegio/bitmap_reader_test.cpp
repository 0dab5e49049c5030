// Bitmap files of every layout the format has, built byte by byte: each decodes to the
// same six colours, and damaged or absurd headers are refused without taking memory.
#include "jpegio/bitmap_reader.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <array>

namespace korimo {
namespace {

using Bytes = std::vector<uint8_t>;
using Rgb = std::array<uint8_t, 3>;

// The picture every case holds: 3 x 2 pixels, top row first.
const Rgb kColours[6] = { { 255, 0, 0 }, { 0, 255, 0 }, { 0, 0, 255 }, { 255, 255, 255 },
    { 0, 0, 0 }, { 255, 255, 0 } };

void put16(Bytes &b, uint32_t v)
{
    b.push_back(uint8_t(v));
    b.push_back(uint8_t(v >> 8));
}

void put32(Bytes &b, uint32_t v)
{
    put16(b, v & 0xFFFF);
    put16(b, v >> 16);
}

struct Layout
{
    uint32_t headerSize = 40;
    int bits = 24;
    uint32_t compression = 0;
    int32_t height = 2; // negative: top-down
    Bytes afterHeader; // masks after a 40-byte header, or the palette
    Bytes headerTail; // the header's bytes after its first 40 (masks of V2..V5)
};

// A file with the layout's headers and the given pixel data.
Bytes bitmap(const Layout &l, const Bytes &pixels)
{
    Bytes b = { 'B', 'M' };
    const uint32_t offset = 14 + l.headerSize + uint32_t(l.afterHeader.size());
    put32(b, offset + uint32_t(pixels.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, l.headerSize);
    if (l.headerSize == 12) {
        put16(b, 3);
        put16(b, uint32_t(l.height));
        put16(b, 1);
        put16(b, uint32_t(l.bits));
    } else {
        put32(b, 3);
        put32(b, uint32_t(l.height));
        put16(b, 1);
        put16(b, uint32_t(l.bits));
        put32(b, l.compression);
        for (int i = 0; i < 5; ++i)
            put32(b, 0);
        b.insert(b.end(), l.headerTail.begin(), l.headerTail.end());
        b.resize(14 + l.headerSize, 0);
    }
    b.insert(b.end(), l.afterHeader.begin(), l.afterHeader.end());
    b.insert(b.end(), pixels.begin(), pixels.end());
    return b;
}

// Rows of the picture, bottom row first unless topDown, each encoded by pixel() and
// padded to 4 bytes.
template <typename Pixel> Bytes rows(Pixel pixel, int bits, bool topDown = false)
{
    Bytes out;
    for (int r = 0; r < 2; ++r) {
        const int y = topDown ? r : 1 - r;
        Bytes row;
        uint32_t acc = 0;
        int pending = 0;
        for (int x = 0; x < 3; ++x) {
            const uint32_t v = pixel(kColours[y * 3 + x], y * 3 + x);
            if (bits >= 8) {
                for (int i = 0; i < bits / 8; ++i)
                    row.push_back(uint8_t(v >> (8 * i)));
                continue;
            }
            acc = (acc << bits) | v;
            pending += bits;
            if (pending == 8) {
                row.push_back(uint8_t(acc));
                acc = pending = 0;
            }
        }
        if (pending)
            row.push_back(uint8_t(acc << (8 - pending)));
        row.resize((row.size() + 3) & ~size_t(3), 0);
        out.insert(out.end(), row.begin(), row.end());
    }
    return out;
}

Bytes masks(std::initializer_list<uint32_t> list)
{
    Bytes b;
    for (uint32_t m : list)
        put32(b, m);
    return b;
}

// A palette of the six colours (then black), 4 or 3 bytes an entry.
Bytes palette(size_t entries, size_t entrySize = 4)
{
    Bytes b;
    for (size_t i = 0; i < entries; ++i) {
        const Rgb c = i < 6 ? kColours[i] : Rgb {};
        b.insert(b.end(), { c[2], c[1], c[0] });
        if (entrySize == 4)
            b.push_back(0);
    }
    return b;
}

uint32_t bgr(const Rgb &c, int)
{
    return uint32_t(c[2]) | (uint32_t(c[1]) << 8) | (uint32_t(c[0]) << 16);
}

uint32_t index(const Rgb &, int i)
{
    return uint32_t(i);
}

// Each channel scaled down to the bits a mask gives it, at the mask's place.
uint32_t packed(const Rgb &c, int shiftR, int bitsR, int shiftG, int bitsG, int shiftB, int bitsB)
{
    auto part = [](uint8_t v, int shift, int bits) {
        return (uint32_t(v) * ((1u << bits) - 1) / 255) << shift;
    };
    return part(c[0], shiftR, bitsR) | part(c[1], shiftG, bitsG) | part(c[2], shiftB, bitsB);
}

Pixmap expected()
{
    Pixmap p;
    allocatePixmap(p, 3, 2);
    for (int i = 0; i < 6; ++i) {
        uint8_t *px = p.row(i / 3) + (i % 3) * 3;
        px[0] = kColours[i][2];
        px[1] = kColours[i][1];
        px[2] = kColours[i][0];
    }
    return p;
}

TEST(BitmapReader, EveryLayoutGivesTheSamePicture)
{
    const auto rgb555 = [](const Rgb &c, int) { return packed(c, 10, 5, 5, 5, 0, 5); };
    const auto rgb565 = [](const Rgb &c, int) { return packed(c, 11, 5, 5, 6, 0, 5); };
    // 32 bits as 11-11-10: red at the top, blue at the bottom.
    const auto rgb111110 = [](const Rgb &c, int) { return packed(c, 21, 11, 10, 11, 0, 10); };
    const auto rgba = [](const Rgb &c, int) { return packed(c, 24, 8, 16, 8, 8, 8) | 0x80; };
    Layout topDown;
    topDown.height = -2;
    Layout bgrx;
    bgrx.bits = 32;
    Layout x555;
    x555.bits = 16;
    Layout bits111110; // the masks follow a plain info header
    bits111110.bits = 32;
    bits111110.compression = 3;
    bits111110.afterHeader = masks({ 0xFFE00000, 0x001FFC00, 0x000003FF });
    Layout v3rgb565; // masks inside a 56-byte header
    v3rgb565.headerSize = 56;
    v3rgb565.bits = 16;
    v3rgb565.compression = 3;
    v3rgb565.headerTail = masks({ 0xF800, 0x07E0, 0x001F, 0 });
    Layout v5rgba;
    v5rgba.headerSize = 124;
    v5rgba.bits = 32;
    v5rgba.compression = 3;
    v5rgba.height = -2;
    v5rgba.headerTail = masks({ 0xFF000000, 0x00FF0000, 0x0000FF00, 0xFF });
    Layout v4plain; // a V4 header's masks do not count without the bit-field code
    v4plain.headerSize = 108;
    v4plain.bits = 32;
    v4plain.headerTail = masks({ 0xFF, 0xFF00, 0xFF0000, 0 });
    Layout pal8, pal4, pal1, core24, core8;
    pal8.bits = 8;
    pal8.afterHeader = palette(256);
    pal4.bits = 4;
    pal4.afterHeader = palette(16);
    core24.headerSize = 12;
    core8.headerSize = 12;
    core8.bits = 8;
    core8.afterHeader = palette(256, 3);
    const struct
    {
        const char *name;
        Bytes file;
    } cases[] = {
        { "24 bits", bitmap(Layout(), rows(bgr, 24)) },
        { "24 bits top-down", bitmap(topDown, rows(bgr, 24, true)) },
        { "32 bits", bitmap(bgrx, rows(bgr, 32)) },
        { "16 bits 5-5-5", bitmap(x555, rows(rgb555, 16)) },
        { "32 bits 11-11-10", bitmap(bits111110, rows(rgb111110, 32)) },
        { "16 bits 5-6-5 in a V3 header", bitmap(v3rgb565, rows(rgb565, 16)) },
        { "32 bits RGBA in a V5 header", bitmap(v5rgba, rows(rgba, 32, true)) },
        { "32 bits in a V4 header", bitmap(v4plain, rows(bgr, 32)) },
        { "8-bit palette", bitmap(pal8, rows(index, 8)) },
        { "4-bit palette", bitmap(pal4, rows(index, 4)) },
        { "OS/2 24 bits", bitmap(core24, rows(bgr, 24)) },
        { "OS/2 8-bit palette", bitmap(core8, rows(index, 8)) },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage out;
        ASSERT_EQ(decodeBitmapMemory(c.file.data(), c.file.size(), out), ReadFailure::None);
        EXPECT_EQ(out.Width, 3);
        EXPECT_EQ(out.Height, 2);
        EXPECT_EQ(out.Pixels.Pixels, expected().Pixels);
        EXPECT_EQ(out.FileSize, int64_t(c.file.size()));
    }

    // Two colours: white and red in a one-bit picture.
    Layout mono;
    mono.bits = 1;
    mono.afterHeader = { 255, 255, 255, 0, 0, 0, 255, 0 };
    const Bytes monoRows = { 0b01000000, 0, 0, 0, 0b10100000, 0, 0, 0 }; // bottom row first
    const Bytes monoFile = bitmap(mono, monoRows);
    DecodedImage out;
    ASSERT_EQ(decodeBitmapMemory(monoFile.data(), monoFile.size(), out), ReadFailure::None);
    const Bytes red = { 0, 0, 255 }, white = { 255, 255, 255 };
    auto pixel = [&](int x, int y) {
        return Bytes(out.Pixels.row(y) + x * 3, out.Pixels.row(y) + x * 3 + 3);
    };
    EXPECT_EQ(pixel(0, 0), red);
    EXPECT_EQ(pixel(1, 0), white);
    EXPECT_EQ(pixel(2, 0), red);
    EXPECT_EQ(pixel(0, 1), white);
    EXPECT_EQ(pixel(1, 1), red);
}

TEST(BitmapReader, RunLengthCodesDrawRunsLiteralsAndJumps)
{
    Layout rle8;
    rle8.bits = 8;
    rle8.compression = 1;
    rle8.afterHeader = palette(256);
    // Bottom row: a literal group of colours 3, 4, 5 (padded to 16 bits), end of line;
    // top row: jump two right, one of colour 2, end of picture.
    const Bytes code8 = { 0, 3, 3, 4, 5, 0, 0, 0, 0, 2, 2, 0, 1, 2, 0, 1 };
    Layout rle4 = rle8;
    rle4.bits = 4;
    rle4.compression = 2;
    rle4.afterHeader = palette(16);
    // Bottom row: colours 3, 4, 5 as a run of alternating nibbles; top row: literal 0, 1, 2.
    const Bytes code4 = { 2, 0x34, 1, 0x55, 0, 0, 0, 3, 0x01, 0x20, 0, 1 };
    DecodedImage out;
    const Bytes file8 = bitmap(rle8, code8);
    ASSERT_EQ(decodeBitmapMemory(file8.data(), file8.size(), out), ReadFailure::None);
    Pixmap want = expected();
    // The first two pixels of the top row are never drawn: they keep palette colour 0.
    std::copy(want.row(0) + 0, want.row(0) + 3, want.row(0) + 3);
    EXPECT_EQ(out.Pixels.Pixels, want.Pixels);
    const Bytes file4 = bitmap(rle4, code4);
    ASSERT_EQ(decodeBitmapMemory(file4.data(), file4.size(), out), ReadFailure::None);
    EXPECT_EQ(out.Pixels.Pixels, expected().Pixels);
}

TEST(BitmapReader, DamagedAndAbsurdHeadersAreRefused)
{
    const Bytes good = bitmap(Layout(), rows(bgr, 24));
    auto patched32 = [&](size_t at, uint32_t v, Bytes b) {
        for (int i = 0; i < 4; ++i)
            b.at(at + size_t(i)) = uint8_t(v >> (8 * i));
        return b;
    };
    auto field = [&](size_t at, uint32_t v) { return patched32(at, v, good); };
    Layout jpeg;
    jpeg.compression = 4;
    Layout holes;
    holes.bits = 32;
    holes.compression = 3;
    holes.afterHeader = masks({ 0xF0F00000, 0xFF00, 0xFF });
    const struct
    {
        const char *name;
        Bytes file;
        ReadFailure failure;
    } cases[] = {
        { "not a bitmap", { 'P', '6' }, ReadFailure::Invalid },
        { "header cut short", Bytes(good.begin(), good.begin() + 30), ReadFailure::Truncated },
        { "rows cut short", Bytes(good.begin(), good.end() - 4), ReadFailure::Truncated },
        { "no width", field(18, 0), ReadFailure::Invalid },
        { "unknown header size", field(14, 200), ReadFailure::Invalid },
        { "JPEG inside", bitmap(jpeg, rows(bgr, 24)), ReadFailure::Unsupported },
        { "mask with holes", bitmap(holes, rows(bgr, 32)), ReadFailure::Invalid },
        // 23170 x 23170 pixels declared by a 60-byte file: refused from the header.
        { "too large", patched32(22, 23170, field(18, 23170)), ReadFailure::TooLarge },
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage out;
        EXPECT_EQ(decodeBitmapMemory(c.file.data(), c.file.size(), out), c.failure);
        EXPECT_TRUE(out.Pixels.Pixels.empty());
    }
}

} // namespace
} // namespace korimo
