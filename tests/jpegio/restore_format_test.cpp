// The restore data's byte formats and cipher.
#include "jpegio/cipher.h"
#include "jpegio/restore_format.h"

#include <gtest/gtest.h>

#include <cstring>

namespace korimo {
namespace {

TEST(RestoreFormat, HeaderWithoutStoredKey)
{
    std::vector<uint8_t> out;
    RestoreHeaderFields f;
    f.bitmapLength = 3;
    f.compressedLength = 3;
    f.blockCount = 1;
    f.codedLength = 100;
    f.checksum = 0x1234;
    appendRestoreHeader(out, f, nullptr);
    EXPECT_EQ(out, (std::vector<uint8_t> { 0xFF, 0xE9, 0x00, 0x13, 0x48, 0x42, 0x58, 0x58, 0x00,
                                           0x01, 0x01, 0x00, 0x03, 0x00, 0x03, 0x00, 0x01, 0x00,
                                           0x64, 0x12, 0x34 }));
    out.clear();
    const uint8_t key[16] = { 1, 2, 3 };
    appendRestoreHeader(out, f, key);
    ASSERT_EQ(out.size(), 37u);
    EXPECT_EQ(out[3], 35);
    EXPECT_EQ(out[10], 0x02); // version 0x0102
    EXPECT_EQ(out[21], 1);
}

TEST(RestoreFormat, BitmapRunLengthCode)
{
    struct Case
    {
        std::vector<uint8_t> in, out;
    };
    const std::vector<uint8_t> zeros300(300, 0);
    const Case cases[] = {
        // 299 zeros in runs, the last byte on its own.
        { zeros300, { 0xFF, 0xFF, 0x00, 0xFF, 0x2C, 0x00, 0x00 } },
        { { 0xFF, 0xFF, 0xFF, 0xFF, 0xFF }, { 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0, 0xFF, 0 } },
        { { 7, 7, 7, 7 }, { 7, 7, 7, 7 } }, // the last byte is never part of a run
        { { 7, 7, 7, 7, 7 }, { 0xFF, 4, 7, 7 } },
        { { 1, 2, 2, 2, 3 }, { 1, 2, 2, 2, 3 } }, // runs shorter than 4 stay literal
        { {}, {} },
    };
    for (const Case &c : cases) {
        EXPECT_EQ(compressBlockBitmap(c.in.data(), c.in.size()), c.out);
        std::vector<uint8_t> back(c.in.size() + 4, 0xAA);
        EXPECT_EQ(decompressBlockBitmap(c.out.data(), c.out.size(), back.data(), c.in.size()),
                  c.in.size());
        back.resize(c.in.size());
        EXPECT_EQ(back, c.in);
    }
    // 256 equal bytes followed by another: 255 + 1 in two runs.
    std::vector<uint8_t> run(257, 9);
    run.back() = 1;
    EXPECT_EQ(compressBlockBitmap(run.data(), run.size()),
              (std::vector<uint8_t> { 0xFF, 0xFF, 9, 0xFF, 1, 9, 1 }));
}

TEST(RestoreFormat, DecompressionStopsAtEitherEnd)
{
    const std::vector<uint8_t> code = { 0xFF, 200, 5, 0xFF };
    std::vector<uint8_t> out(10);
    EXPECT_EQ(decompressBlockBitmap(code.data(), code.size(), out.data(), out.size()), 10u);
    EXPECT_EQ(decompressBlockBitmap(code.data(), 2, out.data(), out.size()), 0u);
}

TEST(RestoreFormat, PayloadSplitsIntoChunksOf16384)
{
    std::vector<uint8_t> payload(40000, 0x5A);
    std::vector<uint8_t> out;
    appendRestoreChunks(out, payload);
    ASSERT_EQ(out.size(), 40000u + 3 * 4);
    std::vector<size_t> sizes;
    for (size_t i = 0; i < out.size();) {
        ASSERT_EQ(out[i], 0xFF);
        ASSERT_EQ(out[i + 1], 0xEB);
        const size_t length = (size_t(out[i + 2]) << 8) | out[i + 3];
        sizes.push_back(length - 2);
        i += 2 + length;
    }
    EXPECT_EQ(sizes, (std::vector<size_t> { 16384, 16384, 7232 }));
}

uint64_t be64(const uint8_t *b)
{
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i)
        v = (v << 8) | b[i];
    return v;
}

// With an empty key the expansion table is the standard one and the DES key all zero.
TEST(Cipher, EmptyKeyIsStandardDesWithAZeroKey)
{
    SetCipherKey(CipherDirection::Encipher, "");
    EXPECT_EQ(desBlock(0), 0x8CA64DE9C1B123A7ull);
    uint8_t block[11] = {};
    block[10] = 0x42;
    EXPECT_EQ(Cipher(block, sizeof block), 8u);
    const uint64_t once = desBlock(0);
    EXPECT_EQ(be64(block), desBlock(desBlock(once)));
    EXPECT_EQ(block[10], 0x42); // the partial block is left alone
    SetCipherKey(CipherDirection::Decipher, "");
    Cipher(block, sizeof block);
    EXPECT_EQ(be64(block), 0u);
}

// First four bytes 01 80 81 01 leave the expansion table as it is (their bits 1 to 6 are
// clear), so one pass is standard DES with key 01 80 81 01 41 42 43 44.
TEST(Cipher, StandardDesWhenTheKeyLeavesTheTableAlone)
{
    SetCipherKey(CipherDirection::Encipher, "\x01\x80\x81\x01"
                                            "ABCD");
    EXPECT_EQ(desBlock(0x0123456789ABCDEFull), 0x6693174FB1267189ull);
}

TEST(Cipher, DesKeyBytesByKeyLength)
{
    auto bytes = [](const char *key) {
        const auto b = DesKeyBytes(key);
        return std::string(b.begin(), b.end());
    };
    EXPECT_EQ(bytes("ABCDEFGH"), "ABCDEFGH");
    EXPECT_EQ(bytes("ABCDEFGHI"), std::string("DEFGHI\0\0", 8));
    EXPECT_EQ(bytes("ABCDEFGHIJKL"), "DEFGHIJK");
    EXPECT_EQ(bytes("ABCDEFGHIJKLMNO"), "DEFGHIJK");
    EXPECT_EQ(bytes("abc"), std::string("abc\0\0\0\0\0", 8));
}

uint64_t encipherZero(const char *key)
{
    SetCipherKey(CipherDirection::Encipher, key);
    return desBlock(0);
}

TEST(Cipher, OnlyTheFirstFourCharactersChangeTheTable)
{
    // Same DES key bytes (from the fourth character on), different first characters.
    EXPECT_NE(encipherZero("XBCDEFGHIJK"), encipherZero("ABCDEFGHIJK"));
    // Characters past the eleventh reach neither the table nor the key.
    EXPECT_EQ(encipherZero("ABCDEFGHIJKLM"), encipherZero("ABCDEFGHIJKZZ"));
}

TEST(Cipher, DecipherUndoesEncipher)
{
    uint8_t data[64];
    for (int i = 0; i < 64; ++i)
        data[i] = uint8_t(i * 37 + 5);
    uint8_t copy[64];
    std::memcpy(copy, data, sizeof data);
    SetCipherKey(CipherDirection::Encipher, "ひみつ\x81\x40key");
    Cipher(data, sizeof data);
    EXPECT_NE(std::memcmp(copy, data, sizeof data), 0);
    SetCipherKey(CipherDirection::Decipher, "ひみつ\x81\x40key");
    Cipher(data, sizeof data);
    EXPECT_EQ(std::memcmp(copy, data, sizeof data), 0);
}

} // namespace
} // namespace korimo
