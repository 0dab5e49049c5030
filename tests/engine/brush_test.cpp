// The brush: the disc of the distance table, blending against the stroke's Snapshot,
// smudging, stamps cut at the picture and the region, and the region brush.
#include "engine/brush.h"
#include "tests/engine/edit_doc.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

namespace korimo {
namespace {

using test::EditDoc;
using test::Pixel;
using test::pixelOf;

constexpr uint32_t kWhite = 0x00FFFFFF;

int countPixels(const EditDoc &doc, const Pixel &value)
{
    int n = 0;
    for (int32_t y = 0; y < doc.base.Height; ++y)
        for (int32_t x = 0; x < doc.base.Width; ++x)
            n += doc.at(x, y) == value ? 1 : 0;
    return n;
}

TEST(Brush, DiscOfRadiusFourPaints60AndOfSixteen856)
{
    const struct
    {
        int32_t radius, painted;
    } cases[] = { { 4, 60 }, { 16, 856 } };
    for (const auto &c : cases) {
        EditDoc doc(test::flatPicture(40, 40, 0, 0, 0));
        doc.img->SetBrushRadius(c.radius);
        doc.img->TakeSnapshot();
        const int32_t d = 2 * c.radius;
        // The count is of every region pixel of the square, painted or not.
        EXPECT_EQ(PaintStamp(*doc.img, 2, 3, kWhite, kBrushDisc), d * d);
        EXPECT_EQ(countPixels(doc, { 255, 255, 255 }), c.painted) << "radius " << c.radius;
        EXPECT_EQ(doc.img->WorkRect, (Rect { 2, 3, 2 + d, 3 + d }));
        EXPECT_EQ(doc.shown(2 + c.radius, 3 + c.radius), (Pixel { 255, 255, 255 }));
        EXPECT_EQ(doc.at(2, 3), (Pixel { 0, 0, 0 })); // the square's corner
    }
}

TEST(Brush, RadiusIsCappedAndBelowOneLeavesNoTable)
{
    EditDoc doc(test::flatPicture(80, 80, 0, 0, 0));
    EXPECT_EQ(doc.img->BrushDiameter, 32); // radius 16 from the start
    doc.img->SetBrushRadius(40);
    EXPECT_EQ(doc.img->BrushDiameter, 64);
    EXPECT_EQ(doc.img->BrushTable.size(), 32u * 32u);
    EXPECT_EQ(doc.img->BrushTable[0], 1);
    EXPECT_EQ(doc.img->BrushTable[31 * 32 + 31], 255);

    doc.img->SetBrushRadius(0);
    EXPECT_TRUE(doc.img->BrushTable.empty());
    doc.img->TakeSnapshot();
    EXPECT_EQ(PaintStamp(*doc.img, 5, 5, kWhite, kBrushSquare), 0);
    EXPECT_TRUE(doc.img->WorkRect.isEmpty());
    EXPECT_EQ(countPixels(doc, { 0, 0, 0 }), 80 * 80);
}

TEST(Brush, TransparencyMixesTheColourWithTheStrokesSnapshot)
{
    const struct
    {
        int32_t transparency;
        Pixel expected;
    } cases[] = {
        { 0, { 0, 100, 200 } }, // the pure colour
        { 100, { 10, 20, 30 } }, // as at the start of the stroke
        { 33, { 3, 73, 143 } }, // red (200 * 67 + 30 * 33) / 100 = 143.9
        { 150, { 10, 20, 30 } }, // clamped to 100
        { -20, { 0, 100, 200 } }, // clamped to 0
    };
    for (const auto &c : cases) {
        EditDoc doc(test::flatPicture(20, 20, 10, 20, 30));
        doc.img->SetBrushRadius(4);
        doc.img->SetTransparency(c.transparency);
        doc.img->TakeSnapshot();
        // Red 200, green 100, blue 0. Overlapping stamps of one stroke do not build up.
        PaintStamp(*doc.img, 4, 4, 0x000064C8, kBrushSquare);
        PaintStamp(*doc.img, 5, 5, 0x000064C8, kBrushSquare);
        EXPECT_EQ(doc.at(8, 8), c.expected) << "transparency " << c.transparency;
    }
}

TEST(Brush, StampsAreCutAtThePictureAndAtTheRegion)
{
    const struct
    {
        int32_t x, y;
        Rect region;
        int32_t count;
        Rect changed;
    } cases[] = {
        { 17, 16, { 0, 0, 20, 20 }, 3 * 4, { 17, 16, 20, 20 } }, // past the bottom right
        { -2, -3, { 0, 0, 20, 20 }, 6 * 5, { 0, 0, 6, 5 } }, // before the origin
        { 4, 4, { 6, 0, 20, 9 }, 6 * 5, { 6, 4, 12, 9 } }, // partly in the region
        { 4, 4, { 0, 14, 20, 20 }, 0, {} }, // outside the region
    };
    for (const auto &c : cases) {
        EditDoc doc(test::flatPicture(20, 20, 0, 0, 0));
        doc.selectNewLayer(c.region);
        doc.img->SetBrushRadius(4);
        doc.img->TakeSnapshot();
        EXPECT_EQ(PaintStamp(*doc.img, c.x, c.y, kWhite, kBrushSquare), c.count);
        EXPECT_EQ(doc.img->WorkRect, c.changed);
        EXPECT_EQ(countPixels(doc, { 255, 255, 255 }), c.count);
    }
}

TEST(Brush, SmudgeBlursTheDiscFromNeighboursInsideTheRegionOnly)
{
    // Outside the region the layer is bright; a smudge must not pull that in.
    Pixmap picture = test::flatPicture(20, 20, 250, 250, 250);
    EditDoc doc(picture);
    const Rect region { 5, 5, 15, 15 };
    doc.selectNewLayer(region);
    uint8_t *pixels = doc.img->CurrentLayer->Pixels.data();
    for (int32_t y = region.top; y < region.bottom; ++y)
        std::fill_n(pixels + doc.img->pixelOffset(region.left, y), region.width() * 3, 40);
    pixels[doc.img->pixelOffset(8, 8)] = 180; // one blue spike
    doc.img->SetBrushRadius(4);
    doc.img->TakeSnapshot();
    PaintStamp(*doc.img, 3, 3, kWhite, kBrushSmudge);

    for (int32_t y = 3; y < 11; ++y)
        for (int32_t x = 3; x < 11; ++x)
            if (x < 5 || y < 5) {
                EXPECT_EQ(doc.at(x, y), (Pixel { 250, 250, 250 })) << x << "," << y;
            }
    EXPECT_EQ(doc.at(5, 5), (Pixel { 40, 40, 40 }));
    // The spike is replaced by the mean of its neighbours; the ones before it in the
    // stamp have taken some of it already.
    EXPECT_LT(doc.at(8, 8)[0], 60);
    EXPECT_GT(doc.at(7, 7)[0], 40);
    EXPECT_EQ(doc.at(8, 8)[1], 40);
}

TEST(RegionBrush, SetsOrClearsTheDiscAndShowsItAtOnce)
{
    const Pixmap original = test::gradientPicture(30, 30);
    EditDoc doc(original);
    doc.selectNewLayer({ 0, 0, 0, 0 });
    doc.img->SetBrushRadius(4);
    EXPECT_EQ(PaintRegion(*doc.img, 26, 3, kBrushDisc, false), 60 / 2); // the left half
    EXPECT_EQ(doc.img->WorkRect, (Rect { 26, 3, 34, 11 })); // not cut at the picture
    EXPECT_EQ(PaintRegion(*doc.img, 2, 2, kBrushDisc, false), 60);
    EXPECT_TRUE(doc.img->IsInRegion(5, 5));
    EXPECT_FALSE(doc.img->IsInRegion(2, 2));
    EXPECT_EQ(doc.shown(5, 5), pixelOf(original, 5, 5));

    EXPECT_EQ(PaintRegion(*doc.img, 2, 2, kBrushSquare, true), 64);
    EXPECT_FALSE(doc.img->IsInRegion(5, 5));
    const Pixel p = pixelOf(original, 5, 5);
    EXPECT_EQ(doc.shown(5, 5),
        (Pixel { uint8_t(p[0] / 2 + 80), uint8_t(p[1] / 2 + 72), uint8_t(p[2] / 2 + 32) }));
}

TEST(RegionBrush, DoesNothingOnTheBase)
{
    EditDoc doc(test::gradientPicture(30, 30));
    doc.img->WorkRect = { 1, 2, 3, 4 };
    EXPECT_EQ(PaintRegion(*doc.img, 2, 2, kBrushSquare, false), 0);
    EXPECT_EQ(doc.img->WorkRect, (Rect { 1, 2, 3, 4 }));
}

} // namespace
} // namespace korimo
