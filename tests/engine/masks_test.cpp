// Exact results of the scrambling masks on small rectangles.
#include "engine/masks.h"
#include "tests/engine/mask_fixture.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>
#include <vector>

namespace {

using namespace korimo;
using korimo::test::MaskDoc;
using korimo::test::MaskFn;
using korimo::test::noisePicture;

// The bytes of one pixel, for readable comparisons.
std::array<uint8_t, 3> px(const uint8_t *p)
{
    // Returns the three bytes of one pixel as a value, so a mismatch shows whole pixels.
    return { p[0], p[1], p[2] };
}
// Each byte becomes 255 minus itself, which is the value the inverting masks are expected to give.
std::array<uint8_t, 3> inverted(const uint8_t *p)
{
    return { uint8_t(255 - p[0]), uint8_t(255 - p[1]), uint8_t(255 - p[2]) };
}

TEST(SpiralWalk, WalksRingsFromTheBottomLeftInward)
{
    struct Case
    {
        int32_t cols, rows;
        std::vector<int32_t> blocks;
    };
    // Blocks are numbered by rows from the top left. For 4 × 3 the walk starts at bottom-left
    // block 8 and runs right along the bottom row to 11. It goes up the right column through 7 and
    // 3, left along the top to 0, down to 4, and then along the inner ring 5, 6.
    const Case cases[] = {
        { 4, 3, { 8, 9, 10, 11, 7, 3, 2, 1, 0, 4, 5, 6 } }, { 3, 3, { 6, 7, 8, 5, 2, 1, 0, 3, 4 } },
        { 2, 2, { 2, 3, 1, 0 } }, { 5, 2, { 5, 6, 7, 8, 9, 4, 3, 2, 1, 0 } },
        { 3, 1, { 0, 1, 2 } }, // one block high: left to right
        { 1, 3, { 2, 1, 0 } }, // one block wide: bottom to top
        { 1, 1, { 0 } }, { 3, 4, { 9, 10, 11, 8, 5, 2, 1, 0, 3, 6, 7, 4 } }, // inner ring one wide
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.cols << "x" << c.rows);
        const SpiralWalk walk(c.cols, c.rows);
        ASSERT_EQ(walk.size(), int64_t(c.blocks.size()));
        std::vector<int32_t> forward, backward;
        SpiralWalk::Position p = walk.first();
        // Each block is read before the step, so size() reads visit every block of the walk once.
        for (int64_t i = 0; i < walk.size(); ++i, walk.next(p))
            forward.push_back(walk.block(p));
        p = walk.last();
        // Walking back from last() and putting each block at the front must rebuild the same
        // order, so previous retraces next exactly.
        for (int64_t i = 0; i < walk.size(); ++i, walk.previous(p))
            backward.insert(backward.begin(), walk.block(p));
        EXPECT_EQ(forward, c.blocks);
        EXPECT_EQ(backward, c.blocks);
    }
}

TEST(FLMask, ExchangesSpiralPairsInvertedAndCutsToWholeBlocks)
{
    struct Case
    {
        Rect rect;
        Rect cut;
        std::vector<std::pair<int, int>> pairs; // block numbers exchanged
        std::vector<int> kept; // the walk's middle block
    };
    // The walk's i-th block changes places with its i-th block from the end, and an odd walk keeps
    // its middle block. For (5, 3)–(37, 27) the 4 × 3 walk 8 9 10 11 7 3 2 1 0 4 5 6 pairs 8 with
    // 6, 9 with 5, and so on. A 25 × 25 rectangle is cut to 24 × 24, whose 3 × 3 walk keeps block
    // 2.
    const Case cases[] = {
        { { 0, 0, 16, 8 }, { 0, 0, 16, 8 }, { { 0, 1 } }, {} },
        { { 0, 0, 24, 8 }, { 0, 0, 24, 8 }, { { 0, 2 } }, { 1 } },
        { { 0, 0, 20, 20 }, { 0, 0, 16, 16 }, { { 2, 0 }, { 3, 1 } }, {} },
        { { 5, 3, 37, 27 }, { 5, 3, 37, 27 },
            { { 8, 6 }, { 9, 5 }, { 10, 4 }, { 11, 0 }, { 7, 1 }, { 3, 2 } }, {} },
        { { 1, 2, 26, 27 }, { 1, 2, 25, 26 }, { { 6, 4 }, { 7, 3 }, { 8, 0 }, { 5, 1 } }, { 2 } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "rect " << c.rect.width() << "x" << c.rect.height());
        const Pixmap original = noisePicture(40, 30, 7);
        MaskDoc doc(original);
        doc.run(c.rect, ApplyFLMask);
        EXPECT_EQ(doc.image().WorkRect, c.cut);
        const int32_t cols = c.cut.width() / 8;
        // Maps block b and the offset (i, j) inside it to picture coordinates, counting blocks by
        // rows of the cut rectangle.
        auto blockPixel = [&](int b, int i, int j) {
            return std::pair<int32_t, int32_t>(
                c.cut.left + 8 * (b % cols) + i, c.cut.top + 8 * (b / cols) + j);
        };
        const uint8_t *orig = original.Pixels.data();
        auto at = [&](std::pair<int32_t, int32_t> xy) {
            return orig + size_t(xy.second) * original.rowStride() + size_t(xy.first) * 3;
        };
        for (int j = 0; j < 8; ++j) {
            for (int i = 0; i < 8; ++i) {
                for (const auto &[a, b] : c.pairs) {
                    const auto pa = blockPixel(a, i, j), pb = blockPixel(b, i, j);
                    // Each pixel of one block takes the inverted pixel at the same offset in its
                    // partner block, both ways round.
                    ASSERT_EQ(px(doc.pixel(pa.first, pa.second)), inverted(at(pb)));
                    ASSERT_EQ(px(doc.pixel(pb.first, pb.second)), inverted(at(pa)));
                }
                for (int b : c.kept) {
                    const auto pk = blockPixel(b, i, j);
                    ASSERT_EQ(px(doc.pixel(pk.first, pk.second)), px(at(pk)));
                }
            }
        }
        // Nothing outside the whole blocks moves.
        for (int32_t y = 0; y < 30; ++y)
            for (int32_t x = 0; x < 40; ++x)
                if (x < c.cut.left || x >= c.cut.right || y < c.cut.top || y >= c.cut.bottom) {
                    ASSERT_EQ(px(doc.pixel(x, y)), px(at({ x, y }))) << x << "," << y;
                }
    }
}

TEST(FLMask, RectangleSmallerThanABlockChangesNothing)
{
    // Seven pixels in either direction hold no whole 8 × 8 block, so nothing changes and WorkRect
    // is left as given, not cut.
    for (const Rect rect : { Rect { 0, 0, 7, 30 }, Rect { 0, 0, 40, 7 } }) {
        MaskDoc doc(noisePicture(40, 30, 3));
        const auto before = doc.pixels();
        doc.run(rect, ApplyFLMask);
        EXPECT_EQ(doc.pixels(), before);
        EXPECT_EQ(doc.image().WorkRect, rect);
    }
}

TEST(Q0Mask, TurnsWholeBlocksAndReversesThePartialStrips)
{
    // A 12 x 10 rectangle at (2, 1): one whole block, a 4-wide strip at the right, a
    // 2-high strip at the bottom and a 4 x 2 corner.
    const Pixmap original = noisePicture(16, 12, 11);
    MaskDoc doc(original);
    const Rect r { 2, 1, 14, 11 };
    doc.run(r, ApplyQ0Mask);
    auto orig = [&](int32_t x, int32_t y) { return original.row(y) + size_t(x) * 3; };
    for (int32_t y = r.top; y < r.bottom; ++y) {
        for (int32_t x = r.left; x < r.right; ++x) {
            const int32_t dx = x - r.left, dy = y - r.top;
            // Only the first eight columns and rows of the rectangle, the whole block, are
            // reversed. For example x = 3 gives dx = 1 and source column 2 + 7 − 1 = 8, while x =
            // 11 in the right strip keeps its column. Every pixel is inverted, and the 4 × 2
            // corner gets only that.
            const int32_t sx = dx < 8 ? r.left + 7 - dx : x; // reversed along the row
            const int32_t sy = dy < 8 ? r.top + 7 - dy : y; // reversed down the column
            ASSERT_EQ(px(doc.pixel(x, y)), inverted(orig(sx, sy))) << x << "," << y;
        }
    }
    // (1, 1) lies left of the rectangle and (14, 11) just beyond its lower right corner; both keep
    // their original pixels.
    EXPECT_EQ(px(doc.pixel(1, 1)), px(orig(1, 1)));
    EXPECT_EQ(px(doc.pixel(14, 11)), px(orig(14, 11)));
}

TEST(RotateChannels, RedBecomesGreenThenBlueThenRedAgain)
{
    MaskDoc doc(korimo::test::flatPicture(4, 4, 0, 0, 255));
    const Rect all { 0, 0, 4, 4 };
    // The picture starts with 255 in byte 2. Each run moves every byte value one place lower, with
    // byte 0 going to byte 2, so three runs return the starting colour.
    const std::array<uint8_t, 3> expected[] = { { 0, 255, 0 }, { 255, 0, 0 }, { 0, 0, 255 } };
    for (const auto &colour : expected) {
        doc.run(all, RotateChannels);
        EXPECT_EQ(px(doc.pixel(3, 3)), colour);
    }
}

TEST(Flips, MirrorTheRectangleOnly)
{
    struct Case
    {
        MaskFn mask;
        bool horizontal;
    };
    const Rect r { 1, 2, 6, 5 }; // 5 x 3: the middle column / row stays
    for (const Case &c : { Case { FlipRectHorizontal, true }, Case { FlipRectVertical, false } }) {
        const Pixmap original = noisePicture(8, 7, 5);
        MaskDoc doc(original);
        doc.run(r, c.mask);
        for (int32_t y = 0; y < 7; ++y) {
            for (int32_t x = 0; x < 8; ++x) {
                int32_t sx = x, sy = y;
                if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
                    // Mirrored pixels come from left + right − 1 − x, which is 6 − x here, so x =
                    // 1 takes column 5 and x = 3 stays; rows work the same way with 6 − y.
                    if (c.horizontal)
                        sx = r.left + r.right - 1 - x;
                    else
                        sy = r.top + r.bottom - 1 - y;
                }
                ASSERT_EQ(px(doc.pixel(x, y)), px(original.row(sy) + size_t(sx) * 3))
                    << c.horizontal << " " << x << "," << y;
            }
        }
    }
}

TEST(WinMask, PermutesGroupsOfSixteenAndLeavesTheRestOfTheRow)
{
    // Destination pixel i of a group takes source pixel perm[i], so the first pixel of the
    // rectangle takes the one 12 places further along.
    const int perm[16] = { 12, 8, 6, 15, 9, 13, 2, 11, 1, 4, 14, 7, 0, 5, 10, 3 };
    const Pixmap original = noisePicture(22, 2, 9);
    MaskDoc doc(original);
    doc.run({ 1, 0, 21, 1 }, ApplyWinMask); // a row of 20 pixels
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(px(doc.pixel(1 + i, 0)), px(original.row(0) + size_t(1 + perm[i]) * 3)) << i;
    // Of the 20 pixels only the first 16 form a group. Pixels 17..20, and pixels 0 and 21 outside
    // the rectangle, keep their values.
    for (int32_t x : { 0, 17, 18, 19, 20, 21 })
        EXPECT_EQ(px(doc.pixel(x, 0)), px(original.row(0) + size_t(x) * 3)) << x;
    // The rectangle is one row high, so the first byte of the second row is unchanged.
    EXPECT_EQ(doc.pixels()[size_t(doc.image().RowStride)], original.row(1)[0]);

    MaskDoc narrow(original);
    // 15 pixels hold no group of 16, so nothing changes on either row.
    narrow.run({ 0, 0, 15, 2 }, ApplyWinMask);
    EXPECT_EQ(narrow.pixels(), original.Pixels);
}

TEST(GlassMasks, WidthFiveReversesWholeRunsOnly)
{
    // 12 pixels along the run direction: runs 0..4 and 5..9 reversed, 10 and 11 kept.
    for (const bool columns : { true, false }) {
        SCOPED_TRACE(columns ? "ReverseColumnRuns" : "ReverseRowRuns");
        const int32_t w = columns ? 3 : 12, h = columns ? 12 : 3;
        const Pixmap original = noisePicture(w, h, 13);
        MaskDoc doc(original);
        doc.run({ 0, 0, w, h },
            [&](EditImage &img) { columns ? ReverseColumnRuns(img, 5) : ReverseRowRuns(img, 5); });
        // Gives the source position along the run direction for each of the 12 pixels. Each run of
        // 5 is reversed, and the last two pixels, too few for a run, keep their places.
        const int32_t source[12] = { 4, 3, 2, 1, 0, 9, 8, 7, 6, 5, 10, 11 };
        for (int32_t across = 0; across < 3; ++across) {
            for (int32_t along = 0; along < 12; ++along) {
                const int32_t x = columns ? across : along, y = columns ? along : across;
                // Column runs move pixels within a column, so only the row index is replaced; row
                // runs replace only the column index.
                const int32_t sx = columns ? x : source[along], sy = columns ? source[along] : y;
                ASSERT_EQ(px(doc.pixel(x, y)), px(original.row(sy) + size_t(sx) * 3))
                    << x << "," << y;
            }
        }
    }
}

} // namespace
