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

// Header words that lie (the checksum covers only the payload), a damaged table, lengths
// that run past the file and truncations: each gives what it must, never wrong pixels
// passed off as the original ones. A record that opens but is damaged loads the picture
// without restore data and marks the load like a wrong key.
TEST_F(RestoreRoundTrip, DamagedSegmentsGiveWhatTheyMust)
{
    ProtectOptions o;
    o.rects = { { 0, 0, 24, 16 } }; // 6 blocks of a 5 x 3 block picture
    // Noise: busy blocks give a changed table enough codes to show itself.
    ASSERT_EQ(protect(test::noisePicture(40, 24, 5), o, file), kSaveOk);
    const auto good = test::readFile(file);
    size_t app9 = 0, app11 = 0, acTable = 0;
    for (const auto &s : test::headerSegments(good)) {
        if (s.marker == 0xE9)
            app9 = s.offset;
        if (s.marker == 0xEB && !app11)
            app11 = s.offset;
        if (s.marker == 0xC4 && good[s.offset + 4] == 0x10)
            acTable = s.offset;
    }
    ASSERT_TRUE(app9 && app11 && acTable);
    SetCipherKey(CipherDirection::Decipher, "secret");
    DecodedImage reference;
    ASSERT_EQ(decodeJpegMemory(good.data(), good.size(), reference), 0);
    ASSERT_TRUE(reference.Restore);
    ASSERT_EQ(reference.Restore->BlockCount, 6u);

    enum Outcome { Fails, Restores, Damaged, WrongKey, NoRestoreData };
    auto word = [&](size_t field, unsigned value) {
        auto v = good;
        v[app9 + field] = uint8_t(value >> 8);
        v[app9 + field + 1] = uint8_t(value);
        return v;
    };
    auto cut = [&](size_t length) {
        return std::vector<uint8_t>(good.begin(), good.begin() + long(length));
    };
    auto patched = [&](size_t at, uint8_t value) {
        auto v = good;
        v[at] = value;
        return v;
    };
    // Two symbols of the luminance AC table exchanged: the table still parses.
    auto swappedSymbols = good;
    std::swap(swappedSymbols[acTable + 5 + 16], swappedSymbols[acTable + 5 + 17]);
    struct Case
    {
        const char *name;
        std::vector<uint8_t> bytes;
        Outcome outcome;
        bool samePicture;
    };
    const Case cases[] = {
        { "B 0xFFFF", word(11, 0xFFFF), Damaged, true },
        { "B one more", word(11, 3), Damaged, true },
        { "R 0xFFFF", word(13, 0xFFFF), Damaged, true },
        { "R 257", word(13, 257), Damaged, true },
        { "N 0xFFFF", word(15, 0xFFFF), Damaged, true },
        { "N 1", word(15, 1), Damaged, true },
        { "N 0", word(15, 0), NoRestoreData, true },
        { "D 0xFFFF", word(17, 0xFFFF), Damaged, true },
        { "D 1", word(17, 1), Damaged, true },
        { "S 0xFFFF", word(19, 0xFFFF), WrongKey, true },
        { "damaged AC table", swappedSymbols, Damaged, false },
        { "header of 7 bytes", patched(app9 + 3, 7), NoRestoreData, true },
        { "cut in a chunk's length", cut(app11 + 3), Fails, false },
        { "cut in a chunk", cut(app11 + 10), Fails, false },
        { "cut in the scan", cut(good.size() / 2), Restores, false },
        { "chunk running past the file", patched(app11 + 2, 0xFF), Fails, false },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        DecodedImage out;
        const int rc = decodeJpegMemory(c.bytes.data(), c.bytes.size(), out);
        if (c.outcome == Fails) {
            EXPECT_EQ(rc, -1);
            continue;
        }
        ASSERT_EQ(rc, 0);
        EXPECT_EQ(out.Restore != nullptr, c.outcome == Restores);
        EXPECT_EQ(out.KeyFailed, c.outcome == Damaged || c.outcome == WrongKey ? 1 : 0);
        EXPECT_EQ(out.RestoreDamaged, c.outcome == Damaged);
        EXPECT_EQ(out.RestoreHeader.has_value(), c.outcome != NoRestoreData);
        if (c.samePicture) {
            EXPECT_EQ(out.Pixels.Pixels, reference.Pixels.Pixels);
        }
        if (out.Restore) {
            EXPECT_EQ(out.Restore->BlockPixels, reference.Restore->BlockPixels);
        }
    }
}

} // namespace
} // namespace korimo
