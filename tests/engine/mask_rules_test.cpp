// The rules every mask shares: reversal, what the region lets change, and rectangles
// reaching outside the picture.
#include "engine/cp_mask.h"
#include "engine/masks.h"
#include "tests/engine/mask_fixture.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace korimo;
using korimo::test::MaskDoc;
using korimo::test::MaskFn;
using korimo::test::noisePicture;

struct NamedMask
{
    const char *name;
    MaskFn apply;
    int period; // applications that give the starting pixels back
};

const std::vector<NamedMask> &allMasks()
{
    static const std::vector<NamedMask> masks = {
        { "FL", ApplyFLMask, 2 },
        { "Q0", ApplyQ0Mask, 2 },
        { "invert", InvertColours, 2 },
        { "swap", RotateChannels, 3 },
        { "hflip", FlipRectHorizontal, 2 },
        { "vflip", FlipRectVertical, 2 },
        { "Win", ApplyWinMask, 2 },
        { "hglass 5", [](EditImage &img) { ReverseColumnRuns(img, 5); }, 2 },
        { "vglass 5", [](EditImage &img) { ReverseRowRuns(img, 5); }, 2 },
        { "hglass 8", [](EditImage &img) { ReverseColumnRuns(img, 8); }, 2 },
        { "vglass 8", [](EditImage &img) { ReverseRowRuns(img, 8); }, 2 },
        { "vglass 3", [](EditImage &img) { ReverseRowRuns(img, 3); }, 2 },
        { "CP", [](EditImage &img) { ApplyCPMask(img, "KORIMO"); }, 2 },
    };
    return masks;
}

constexpr int32_t kW = 53, kH = 41;

// korimo-cli snapshots only the rectangle a mask works on: no mask may read the Snapshot
// anywhere else (what lies outside is garbage here).
TEST(MaskRules, EachMaskReadsTheSnapshotOnlyInsideItsRectangle)
{
    const Rect rect = { 3, 2, 40, 33 };
    const auto inRegion = [](int32_t x, int32_t y) { return (x + 2 * y) % 7 != 0 && x > 5; };
    for (const NamedMask &mask : allMasks()) {
        SCOPED_TRACE(mask.name);
        const Pixmap original = noisePicture(kW, kH, 4);
        MaskDoc whole(original), part(original);
        whole.selectLayerWithRegion(inRegion);
        part.selectLayerWithRegion(inRegion);
        whole.run(rect, mask.apply);
        EditImage &img = part.image();
        std::fill(img.Snapshot.begin(), img.Snapshot.end(), 0x5A);
        img.WorkRect = rect;
        img.TakeSnapshotOf(rect);
        mask.apply(img);
        EXPECT_EQ(part.pixels(), whole.pixels());
    }
}

TEST(MaskRules, EachMaskChangesTheRectangleAndItsPeriodRestoresIt)
{
    const Rect rects[]
        = { { 0, 0, 16, 16 }, { 3, 2, 24, 21 }, { 1, 1, kW - 1, kH - 1 }, { 0, 0, kW, kH } };
    for (const NamedMask &mask : allMasks()) {
        for (const Rect &rect : rects) {
            SCOPED_TRACE(testing::Message() << mask.name << " on " << rect.left << "," << rect.top
                                            << " " << rect.width() << "x" << rect.height());
            const Pixmap original = noisePicture(kW, kH, 21);
            MaskDoc doc(original);
            doc.run(rect, mask.apply);
            EXPECT_NE(doc.pixels(), original.Pixels);
            for (int i = 1; i < mask.period; ++i)
                doc.run(rect, mask.apply);
            EXPECT_EQ(doc.pixels(), original.Pixels);
        }
    }
}

// Irregular, with isolated pixels, partial mask bytes and whole ones.
bool inTestRegion(int32_t x, int32_t y)
{
    return (x - 20) * (x - 20) + (y - 18) * (y - 18) < 200 || ((x + 2 * y) % 3 == 0 && x > 34);
}

TEST(MaskRules, OnALayerOnlyRegionPixelsTakeTheMaskedValue)
{
    // Masks that restore outside the region, or choose per pixel, leave every pixel
    // outside it alone and give every pixel inside what the whole rectangle would get.
    const char *perPixel[] = { "FL", "invert", "swap", "hflip", "vflip", "Win", "CP" };
    const Rect rect { 2, 3, 50, 38 };
    for (const NamedMask &mask : allMasks()) {
        if (std::none_of(std::begin(perPixel), std::end(perPixel),
                [&](const char *n) { return std::strcmp(n, mask.name) == 0; }))
            continue;
        SCOPED_TRACE(mask.name);
        const Pixmap original = noisePicture(kW, kH, 33);
        MaskDoc whole(original);
        whole.run(rect, mask.apply);
        MaskDoc layered(original);
        layered.selectLayerWithRegion(inTestRegion);
        layered.run(rect, mask.apply);
        for (int32_t y = 0; y < kH; ++y) {
            for (int32_t x = 0; x < kW; ++x) {
                const bool masked = inTestRegion(x, y) && x >= rect.left && x < rect.right
                    && y >= rect.top && y < rect.bottom;
                const uint8_t *want = masked ? whole.pixel(x, y) : original.row(y) + x * 3;
                ASSERT_EQ(std::memcmp(layered.pixel(x, y), want, 3), 0) << x << "," << y;
            }
        }
    }
}

TEST(MaskRules, GlassRunsFollowTheirFirstPixel)
{
    // Runs of 4 along a row: the first run starts inside the region and is reversed
    // whole, its outside pixels too; the second starts outside and stays although most
    // of it is inside; the third starts inside. The same turned by 90 degrees for columns.
    const bool rowRegion[12] = { 1, 1, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0 };
    const int32_t source[12] = { 3, 2, 1, 0, 4, 5, 6, 7, 11, 10, 9, 8 };
    for (const bool columns : { false, true }) {
        SCOPED_TRACE(columns ? "columns" : "rows");
        const int32_t w = columns ? 2 : 12, h = columns ? 12 : 2;
        const Pixmap original = noisePicture(w, h, 17);
        MaskDoc doc(original);
        doc.selectLayerWithRegion([&](int32_t x, int32_t y) {
            return (columns ? x : y) == 0 && rowRegion[columns ? y : x];
        });
        doc.run({ 0, 0, w, h },
            [&](EditImage &img) { columns ? ReverseColumnRuns(img, 4) : ReverseRowRuns(img, 4); });
        for (int32_t y = 0; y < h; ++y) {
            for (int32_t x = 0; x < w; ++x) {
                const bool firstLine = (columns ? x : y) == 0;
                const int32_t along = columns ? y : x;
                const int32_t from = firstLine ? source[along] : along;
                const uint8_t *want
                    = columns ? original.row(from) + x * 3 : original.row(y) + from * 3;
                ASSERT_EQ(std::memcmp(doc.pixel(x, y), want, 3), 0) << x << "," << y;
            }
        }
    }
}

TEST(MaskRules, Q0OnARegionNotAlignedToBlocks)
{
    // Region x >= 4: the row run at 0 starts outside and is not reversed, so pixels 4..7
    // are only turned vertically and inverted; pixels 8..15 are turned both ways.
    const Pixmap original = noisePicture(16, 16, 19);
    MaskDoc doc(original);
    doc.selectLayerWithRegion([](int32_t x, int32_t) { return x >= 4; });
    doc.run({ 0, 0, 16, 16 }, ApplyQ0Mask);
    for (int32_t y = 0; y < 16; ++y) {
        const int32_t sy = (y < 8 ? 7 : 23) - y;
        for (int32_t x = 0; x < 16; ++x) {
            const uint8_t *p = doc.pixel(x, y);
            if (x < 4) {
                ASSERT_EQ(std::memcmp(p, original.row(y) + x * 3, 3), 0) << x << "," << y;
                continue;
            }
            const int32_t sx = x < 8 ? x : 23 - x;
            const uint8_t *s = original.row(sy) + sx * 3;
            for (int c = 0; c < 3; ++c)
                ASSERT_EQ(p[c], 255 - s[c]) << x << "," << y;
        }
    }
}

TEST(MaskRules, ARectangleReachingOutsideThePictureIsCutToIt)
{
    for (const NamedMask &mask : allMasks()) {
        SCOPED_TRACE(mask.name);
        const Pixmap original = noisePicture(kW, kH, 5);
        MaskDoc inside(original);
        inside.run({ 0, 0, kW, kH }, mask.apply);
        MaskDoc outside(original);
        outside.run({ -3, -5, kW + 7, kH + 2 }, mask.apply);
        EXPECT_EQ(outside.pixels(), inside.pixels());
        EXPECT_EQ(outside.image().WorkRect, inside.image().WorkRect);

        MaskDoc beyond(original);
        const Rect away { kW + 10, 0, kW + 40, kH };
        beyond.run(away, mask.apply);
        EXPECT_EQ(beyond.pixels(), original.Pixels);
        EXPECT_EQ(beyond.image().WorkRect, away);
    }
}

} // namespace
