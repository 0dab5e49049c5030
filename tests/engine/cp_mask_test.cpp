// The CP mask: its letter values, its block order and its exchanges.
#include "engine/cp_mask.h"
#include "tests/engine/mask_fixture.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <string>
#include <vector>

namespace {

using namespace korimo;
using korimo::test::MaskDoc;
using korimo::test::noisePicture;

// Each letter, in either case, must map to the value at its place in the table, and the 26 values
// are 1 to 26 with each used once; the other cases check that every other byte maps past them.
TEST(CPLetterValue, LettersInEitherCaseAndOtherBytesAfterThem)
{
    const int values[26] = { 16, 23, 19, 21, 9, 8, 10, 20, 6, 5, 22, 2, 13, 3, 1, 4, 25, 12, 15, 14,
        18, 7, 11, 24, 17, 26 };
    for (int i = 0; i < 26; ++i) {
        EXPECT_EQ(CPLetterValue(uint8_t('A' + i)), values[i]) << char('A' + i);
        EXPECT_EQ(CPLetterValue(uint8_t('a' + i)), values[i]) << char('a' + i);
    }
    // A byte that is not a letter maps to 27 plus itself. This is above every letter value, so
    // digits, punctuation and high bytes never collide with a letter or with each other.
    EXPECT_EQ(CPLetterValue('0'), 27 + '0');
    EXPECT_EQ(CPLetterValue('@'), 27 + '@');
    EXPECT_EQ(CPLetterValue(0xB1), 27 + 0xB1); // half-width katakana
}

// The order exactly as the walk is described: probing slot by slot.
std::vector<int32_t> probingOrder(int32_t n, const std::string &code)
{
    // A slot holding -1 is still free; a filled slot holds the number of the entry placed there.
    std::vector<int32_t> order(size_t(n), -1);
    const int64_t length = int64_t(code.size());
    // Trace for n = 4 and code "A" (value 16): pos starts at 3 and step at 1. Entry 0 lands at
    // (3+16+1)%4 = 0 and entry 1 at (0+16+2)%4 = 2. Entry 2 lands at (2+16+3)%4 = 1. Entry 3 hits
    // the taken slot 1, walks down to 0, then to 3, giving {0, 2, 1, 3}.
    int64_t pos = n - 1, step = n % length + length;
    for (int32_t i = 0; i < n; ++i, ++step) {
        pos = (pos + CPLetterValue(uint8_t(code[size_t(i % length)])) + step) % n;
        // On a collision, odd entries probe downwards and even ones upwards, wrapping around. A
        // free slot always remains because fewer than n entries have been placed.
        while (order[size_t(pos)] != -1)
            pos = (i & 1) ? (pos + n - 1) % n : (pos + 1) % n;
        order[size_t(pos)] = i;
    }
    return order;
}

// The fixed orders pin the walk's result, and the loop checks the real builder against the plain
// slot-by-slot reference.
TEST(BuildCPOrder, KnownOrdersAndTheSlotByslotWalk)
{
    EXPECT_EQ(BuildCPOrder(4, "A"), (std::vector<int32_t> { 0, 2, 1, 3 }));
    EXPECT_EQ(BuildCPOrder(4, "KEY"), (std::vector<int32_t> { 3, 0, 2, 1 }));
    EXPECT_EQ(BuildCPOrder(10, "KORIMO"), (std::vector<int32_t> { 5, 0, 9, 1, 4, 7, 3, 2, 6, 8 }));
    EXPECT_EQ(BuildCPOrder(7, "q"), (std::vector<int32_t> { 6, 4, 5, 1, 0, 2, 3 }));
    EXPECT_EQ(BuildCPOrder(1, "Z"), (std::vector<int32_t> { 0 }));

    // The sizes reach 64 and 4096 and go past them, so more than one level of the builder's
    // free-slot search is exercised.
    for (const int32_t n : { 2, 3, 5, 64, 999, 4096, 5003 }) {
        for (const std::string code : { "A", "ZZZZ", "KORIMO", "ABCDEFGHIJKLMNOP", "QX" }) {
            SCOPED_TRACE(testing::Message() << n << " " << code);
            const std::vector<int32_t> order = BuildCPOrder(n, code);
            ASSERT_EQ(order, probingOrder(n, code));
        }
    }
    // Past 64 * 4096 slots the free-slot search has four levels.
    ASSERT_EQ(BuildCPOrder(262147, "KORIMO"), probingOrder(262147, "KORIMO"));
    // A zero size or an empty code gives an empty order. The reference cannot check these, since
    // it takes a remainder by the code's length.
    EXPECT_TRUE(BuildCPOrder(0, "A").empty());
    EXPECT_TRUE(BuildCPOrder(5, "").empty());
}

TEST(BuildCPOrder, NonLetterBytesGiveTheirOwnOrders)
{
    const int32_t n = 1000;
    // Digits differ from each other and from every letter.
    const auto one = BuildCPOrder(n, "1");
    // Different non-letter bytes give different values, so their orders differ.
    EXPECT_NE(one, BuildCPOrder(n, "2"));
    for (char c = 'A'; c <= 'Z'; ++c)
        EXPECT_NE(one, BuildCPOrder(n, std::string(1, c))) << c;
    // ア (83 41) and ヂ (83 61): the trail bytes look like "A" and "a" but are not folded.
    EXPECT_NE(BuildCPOrder(n, "\x83\x41"), BuildCPOrder(n, "\x83\x61"));
    // A single-byte letter after a double-byte character is still a letter.
    EXPECT_EQ(BuildCPOrder(n, "\x83\x41x"), BuildCPOrder(n, "\x83\x41X"));
}

// Blue inverted, green and red inverted and exchanged.
std::array<uint8_t, 3> recoloured(const uint8_t *p)
{
    return { uint8_t(255 - p[0]), uint8_t(255 - p[2]), uint8_t(255 - p[1]) };
}
std::array<uint8_t, 3> px(const uint8_t *p)
{
    return { p[0], p[1], p[2] };
}

// The rectangle starts at (2, 1), so block b sits at column b % 2 and row b / 2, offset from the
// picture's corner. Each masked pixel must equal the recoloured pixel of its partner block.
TEST(CPMask, FourBlocksPairOuterAndMiddleEntriesTransposingUnlikeParity)
{
    // "A": order 0 2 1 3 pairs blocks 0-3 and 2-1, both of unlike parity (transposed).
    // "KEY": order 3 0 2 1 pairs blocks 3-1 and 0-2, both alike (not transposed).
    struct Case
    {
        const char *code;
        int partner[4];
        bool transposed;
    };
    for (const Case &c :
        { Case { "A", { 3, 2, 1, 0 }, true }, Case { "KEY", { 2, 3, 0, 1 }, false } }) {
        SCOPED_TRACE(c.code);
        const Pixmap original = noisePicture(20, 19, 23);
        MaskDoc doc(original);
        const int32_t left = 2, top = 1;
        doc.run(
            { left, top, left + 16, top + 16 }, [&](EditImage &img) { ApplyCPMask(img, c.code); });
        for (int b = 0; b < 4; ++b) {
            const int p = c.partner[b];
            for (int32_t r = 0; r < 8; ++r) {
                for (int32_t s = 0; s < 8; ++s) {
                    // When a pair is transposed, the source row and column inside the 8 x 8 block
                    // are swapped.
                    const int32_t sr = c.transposed ? s : r, ss = c.transposed ? r : s;
                    const uint8_t *from = original.row(top + 8 * (p / 2) + sr)
                        + size_t(left + 8 * (p % 2) + ss) * 3;
                    ASSERT_EQ(px(doc.pixel(left + 8 * (b % 2) + s, top + 8 * (b / 2) + r)),
                        recoloured(from))
                        << "block " << b << " " << r << "," << s;
                }
            }
        }
    }
}

TEST(CPMask, OneBlockIsOnlyRecoloured)
{
    const Pixmap original = noisePicture(12, 10, 29);
    MaskDoc doc(original);
    doc.run({ 1, 1, 12, 10 }, [](EditImage &img) { ApplyCPMask(img, "CODE"); });
    // The 11 x 9 rectangle is cut down to whole 8-pixel blocks: one block, from (1, 1) to (9, 9).
    EXPECT_EQ(doc.image().WorkRect, (Rect { 1, 1, 9, 9 }));
    for (int32_t y = 0; y < 10; ++y)
        for (int32_t x = 0; x < 12; ++x) {
            const uint8_t *o = original.row(y) + size_t(x) * 3;
            const bool inside = x >= 1 && x < 9 && y >= 1 && y < 9;
            ASSERT_EQ(px(doc.pixel(x, y)), inside ? recoloured(o) : px(o)) << x << "," << y;
        }
}

TEST(CPMask, CodeDecidesTheScrambleAndOnlyTheSameCodeRestores)
{
    const Pixmap original = noisePicture(72, 56, 31);
    const Rect rect { 3, 5, 70, 53 }; // 8 x 6 blocks
    auto masked = [&](std::initializer_list<const char *> codes) {
        MaskDoc doc(original);
        for (const char *code : codes)
            doc.run(rect, [&](EditImage &img) { ApplyCPMask(img, code); });
        return doc.pixels();
    };
    // Letters are folded, so the case of the code makes no difference.
    EXPECT_EQ(masked({ "korimo" }), masked({ "KORIMO" }));
    EXPECT_EQ(masked({ "KoRiMo" }), masked({ "KORIMO" }));
    // The mask undoes itself: a second pass with the same code, in any case, restores every pixel.
    EXPECT_EQ(masked({ "KORIMO", "korimo" }), original.Pixels);
    EXPECT_NE(masked({ "KORIMO", "KORIMA" }), original.Pixels);
    EXPECT_NE(masked({ "KORIMO" }), masked({ "KORIMA" }));
    // A code of double-byte characters undoes itself in the same way.
    EXPECT_EQ(masked({ "\x83\x41\x83\x43", "\x83\x41\x83\x43" }), original.Pixels);

    // Blocks that end the picture's buffer: nothing is read or written past it.
    const Pixmap exact = noisePicture(24, 16, 41);
    MaskDoc doc(exact);
    for (const char *code : { "AB", "AB" })
        doc.run({ 0, 0, 24, 16 }, [&](EditImage &img) { ApplyCPMask(img, code); });
    EXPECT_EQ(doc.pixels(), exact.Pixels);
}

TEST(CPMask, NothingChangesForAThinRectangleOrABadCode)
{
    struct Case
    {
        Rect rect;
        std::string code;
        Rect after;
    };
    // Both 7-pixel rectangles hold no whole block, so WorkRect is left as given. In the last two
    // cases the rectangle is still cut to 16 x 16, but a code of 17 letters or an empty code
    // changes no pixel.
    const Case cases[] = {
        { { 0, 0, 7, 100 }, "KEY", { 0, 0, 7, 100 } },
        { { 0, 0, 100, 7 }, "KEY", { 0, 0, 100, 7 } },
        { { 0, 0, 20, 20 }, "ABCDEFGHIJKLMNOPQ", { 0, 0, 16, 16 } }, // 17 letters
        { { 0, 0, 20, 20 }, "", { 0, 0, 16, 16 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        const Pixmap original = noisePicture(100, 100, 37);
        MaskDoc doc(original);
        doc.run(c.rect, [&](EditImage &img) { ApplyCPMask(img, c.code); });
        EXPECT_EQ(doc.pixels(), original.Pixels);
        EXPECT_EQ(doc.image().WorkRect, c.after);
    }
    // Sixteen letters is still a code.
    MaskDoc doc(noisePicture(100, 100, 37));
    const auto before = doc.pixels();
    doc.run({ 0, 0, 20, 20 }, [](EditImage &img) { ApplyCPMask(img, "ABCDEFGHIJKLMNOP"); });
    EXPECT_NE(doc.pixels(), before);
}

} // namespace
