// Saving a masked picture with restore data and opening it again, with the right key,
// a wrong one, or the key stored in the file.
#include "engine/edit_image.h"
#include "jpegio/cipher.h"
#include "jpegio/jpeg_decoder.h"
#include "jpegio/jpeg_unit.h"
#include "jpegio/restore_format.h"
#include "tests/jpegio/jpeg_fixtures.h"
#include "tests/support/protected_pictures.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <cmath>

namespace korimo {
namespace {

using test::protect;
using test::ProtectOptions;

struct Opened
{
    int rc = -1;
    bool keyFailed = false;
    std::unique_ptr<RestoreData> restore;
    Pixmap pixels;
};

Opened open(const std::string &path, const std::string &typedKey)
{
    SetCipherKey(CipherDirection::Decipher, typedKey);
    TJpegUnit unit;
    Opened o;
    o.rc = unit.LoadImage(path);
    if (o.rc == 0) {
        o.keyFailed = unit.KeyFailed;
        o.restore = std::move(unit.RestoreData);
        o.pixels = std::move(unit.Image->Pixels);
    }
    return o;
}

// The opened picture with its stored blocks put back.
Pixmap restored(Opened &o)
{
    Pixmap base = o.pixels;
    auto img = EditImage::CreateEditImage(base.Width, base.Height, nullptr, base.Pixels.data());
    img->RestoreStoredBlocks(*o.restore);
    return base;
}

bool hasRestoreHeader(const std::string &path)
{
    for (const auto &s : test::headerSegments(test::readFile(path)))
        if (s.marker == 0xE9)
            return true;
    return false;
}

class RestoreRoundTrip : public ::testing::Test
{
protected:
    void SetUp() override { ActiveFilter = ".jpg;"; }
    test::TempDir dir;
    std::string file = dir.file("masked.jpg");
};

TEST_F(RestoreRoundTrip, TypedKeyRestoresAndWrongKeyDoesNot)
{
    // 37 x 29: the masked area reaches the right and bottom edge blocks.
    const Pixmap picture = test::gradientPicture(37, 29);
    ProtectOptions o;
    o.rects = { { 5, 3, 20, 12 }, { 30, 22, 37, 29 } };
    ASSERT_EQ(protect(picture, o, file), kSaveOk);
    ASSERT_TRUE(hasRestoreHeader(file));

    Opened wrong = open(file, "Secret");
    ASSERT_EQ(wrong.rc, 0);
    EXPECT_TRUE(wrong.keyFailed);
    EXPECT_FALSE(wrong.restore);
    Opened none = open(file, "");
    EXPECT_TRUE(none.keyFailed);

    Opened right = open(file, "secret");
    ASSERT_EQ(right.rc, 0);
    EXPECT_FALSE(right.keyFailed);
    ASSERT_TRUE(right.restore);
    EXPECT_EQ(wrong.pixels.Pixels, right.pixels.Pixels); // the same picture either way
    EXPECT_EQ(right.restore->Version, 0x0101u);
    EXPECT_FALSE(right.restore->keyStored());
    EXPECT_EQ(right.restore->BitmapLength, 3u); // 5 x 4 blocks
    // Columns 0-2 of rows 0-1, and columns 3-4 of rows 2-3.
    EXPECT_EQ(right.restore->BlockCount, 10u);

    // The masked area comes back within JPEG loss, edge blocks included.
    const Pixmap back = restored(right);
    EXPECT_LE(test::maxDifference(back, picture, 5, 3, 20, 12), 24);
    EXPECT_LE(test::maxDifference(back, picture, 30, 22, 37, 29), 24);
    Pixmap masked = right.pixels;
    EXPECT_GT(test::maxDifference(masked, picture, 30, 22, 37, 29), 100);
}

TEST_F(RestoreRoundTrip, StoredKeyRestoresWithoutTyping)
{
    const Pixmap picture = test::gradientPicture(64, 48);
    ProtectOptions o;
    o.rects = { { 8, 8, 40, 24 } };
    o.key = "0123456789ABCDEF-too-long"; // only the first 15 characters count
    o.storeKey = true;
    ASSERT_EQ(protect(picture, o, file), kSaveOk);
    for (const auto &s : test::headerSegments(test::readFile(file))) {
        if (s.marker == 0xE9) {
            EXPECT_EQ(s.length, 37u);
        }
    }
    Opened o2 = open(file, "");
    ASSERT_EQ(o2.rc, 0);
    EXPECT_FALSE(o2.keyFailed);
    ASSERT_TRUE(o2.restore);
    EXPECT_EQ(o2.restore->Version, 0x0102u);
    EXPECT_EQ(std::string(reinterpret_cast<const char *>(o2.restore->Key.data())),
              "0123456789ABCDE");
    EXPECT_LE(test::maxDifference(restored(o2), picture, 8, 8, 40, 24), 24);
}

TEST_F(RestoreRoundTrip, NothingWrittenWithoutKeyOrMarkedBlock)
{
    const Pixmap picture = test::gradientPicture(16, 16);
    ProtectOptions noKey;
    noKey.rects = { { 0, 0, 8, 8 } };
    noKey.key = "";
    ASSERT_EQ(protect(picture, noKey, file), kSaveOk);
    EXPECT_FALSE(hasRestoreHeader(file));
    ProtectOptions noBlock;
    ASSERT_EQ(protect(picture, noBlock, file), kSaveOk);
    EXPECT_FALSE(hasRestoreHeader(file));
    Opened o = open(file, "secret");
    EXPECT_FALSE(o.keyFailed);
    EXPECT_FALSE(o.restore);
}

TEST_F(RestoreRoundTrip, TooMuchRestoreDataRefusesTheSave)
{
    // Every block of a noisy picture marked: the coded blocks outgrow 16 bits.
    const Pixmap picture = test::noisePicture(256, 256, 3);
    ProtectOptions o;
    o.rects = { { 0, 0, 256, 256 } };
    o.quality = 100;
    test::writeFile(file, { 'o', 'l', 'd' });
    EXPECT_EQ(protect(picture, o, file), kSaveRestoreTooLarge);
    EXPECT_EQ(test::readFile(file), (std::vector<uint8_t> { 'o', 'l', 'd' }));
}

TEST_F(RestoreRoundTrip, LastHeaderWinsAndForeignHeadersAreSkipped)
{
    ProtectOptions o;
    o.rects = { { 0, 0, 8, 8 } };
    ASSERT_EQ(protect(test::gradientPicture(16, 16), o, file), kSaveOk);
    auto bytes = test::readFile(file);
    // A foreign APP9 and an early HBXX header with no chunks, both before the real one.
    std::vector<uint8_t> extra = { 0xFF, 0xE9, 0x00, 0x09, 'A', 'B', 'C', 'D', 0, 1, 2 };
    RestoreHeaderFields f;
    f.checksum = 0x7777;
    appendRestoreHeader(extra, f, nullptr);
    test::writeFile(file, test::insertAfterSoi(bytes, extra));
    Opened opened = open(file, "secret");
    ASSERT_EQ(opened.rc, 0);
    EXPECT_FALSE(opened.keyFailed);
    EXPECT_TRUE(opened.restore);
}

// Lengths that lie, truncated chunks and a checksum that happens to match on garbage
// must never crash or read past the file.
TEST_F(RestoreRoundTrip, DamagedSegmentsNeverCrash)
{
    ProtectOptions o;
    o.rects = { { 0, 0, 24, 16 } };
    ASSERT_EQ(protect(test::gradientPicture(40, 24), o, file), kSaveOk);
    const auto good = test::readFile(file);
    size_t app9 = 0, app11 = 0;
    for (const auto &s : test::headerSegments(good)) {
        if (s.marker == 0xE9)
            app9 = s.offset;
        if (s.marker == 0xEB && !app11)
            app11 = s.offset;
    }
    ASSERT_TRUE(app9 && app11);
    std::vector<std::vector<uint8_t>> variants;
    for (size_t field = 11; field < 21; field += 2) { // B, R, N, D, S set to 0xFFFF
        auto v = good;
        v[app9 + field] = v[app9 + field + 1] = 0xFF;
        variants.push_back(v);
    }
    auto shortHeader = good;
    shortHeader[app9 + 3] = 7; // length 7: "HBXX" and a byte
    variants.push_back(shortHeader);
    for (size_t cut : { app11 + 3, app11 + 10, good.size() / 2 }) {
        auto v = good;
        v.resize(cut);
        variants.push_back(v);
    }
    auto longChunk = good;
    longChunk[app11 + 2] = 0xFF; // a chunk that claims to run far past the file
    variants.push_back(longChunk);
    for (size_t i = 0; i < variants.size(); ++i) {
        DecodedImage out;
        const int rc = decodeJpegMemory(variants[i].data(), variants[i].size(), out);
        if (rc == 0 && out.Restore) {
            EXPECT_EQ(out.Restore->Bitmap.size(), out.Restore->BitmapLength) << i;
            EXPECT_EQ(out.Restore->BlockPixels.size(), out.Restore->BlockCount * 192u) << i;
        }
    }
}

} // namespace
} // namespace korimo
