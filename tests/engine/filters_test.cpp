// The image filters: cell layout of the mosaics, the neighbourhood filters at the picture's
// border, the waves, the noise generator, and that every filter keeps to the region.
#include "engine/filters.h"
#include "tests/engine/edit_doc.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <ctime>
#include <functional>
#include <vector>

namespace korimo {
namespace {

using test::EditDoc;
using test::Pixel;
using test::pixelOf;

Pixel meanOf(const Pixel &a, const Pixel &b)
{
    // Each channel is the mean of the two samples, rounded down.
    return { uint8_t((a[0] + b[0]) / 2), uint8_t((a[1] + b[1]) / 2), uint8_t((a[2] + b[2]) / 2) };
}

// Lengths of the runs of equal pixels along a column (or a row) of the current layer.
std::vector<int> runLengths(const EditDoc &doc, bool alongColumn, int32_t fixed, int32_t end)
{
    // Counts how many equal pixels follow one another; a new run starts at the first pixel and at
    // each change.
    std::vector<int> runs;
    Pixel last {};
    for (int32_t i = 0; i < end; ++i) {
        const Pixel p = alongColumn ? doc.at(fixed, i) : doc.at(i, fixed);
        if (i == 0 || p != last)
            runs.push_back(0);
        ++runs.back();
        last = p;
    }
    return runs;
}

TEST(Mosaic, CellsOfEightAreCutAtTheRectangleButSampleBeyondIt)
{
    const Pixmap original = test::noisePicture(32, 32, 7);
    EditDoc doc(original);
    // With cells of 8 over a 20-pixel rectangle, the last cell is cut to 4 pixels.
    doc.run({ 0, 0, 20, 20 }, [](EditImage &img) { Mosaic(img, 8); });

    EXPECT_EQ(runLengths(doc, false, 0, 20), (std::vector<int> { 8, 8, 4 }));
    EXPECT_EQ(runLengths(doc, true, 0, 20), (std::vector<int> { 8, 8, 4 }));
    for (int32_t y0 : { 0, 8, 16 })
        for (int32_t x0 : { 0, 8, 16 })
            EXPECT_EQ(doc.at(x0 + 1, y0 + 1),
                meanOf(pixelOf(original, x0, y0), pixelOf(original, x0 + 4, y0 + 4)))
                << x0 << "," << y0;
    EXPECT_EQ(doc.at(20, 3), pixelOf(original, 20, 3));
    EXPECT_EQ(doc.at(3, 20), pixelOf(original, 3, 20));
}

TEST(Mosaic, SamplePointBeyondThePictureIsTakenFromItsLastColumnAndRow)
{
    const Pixmap original = test::noisePicture(20, 20, 8);
    EditDoc doc(original);
    doc.run({ 0, 0, 20, 20 }, [](EditImage &img) { Mosaic(img, 8); });

    // In a 20-pixel picture, the sample at 16 + 4 = 20 would be past the end, so the last column
    // or row, 19, is read instead.
    EXPECT_EQ(doc.at(17, 2), meanOf(pixelOf(original, 16, 0), pixelOf(original, 19, 4)));
    EXPECT_EQ(doc.at(2, 17), meanOf(pixelOf(original, 0, 16), pixelOf(original, 4, 19)));
    EXPECT_EQ(doc.at(19, 19), meanOf(pixelOf(original, 16, 16), pixelOf(original, 19, 19)));
}

TEST(Mosaic, CellSizeBelowOneChangesNothing)
{
    const Pixmap original = test::noisePicture(9, 9, 1);
    EditDoc doc(original);
    doc.run({ 0, 0, 9, 9 }, [](EditImage &img) { Mosaic(img, 0); });
    EXPECT_EQ(doc.base.Pixels, original.Pixels);
}

TEST(VariableMosaic, CellsGrowFromEightAtTheEdgesToTwentyFourInTheMiddle)
{
    EditDoc doc(test::noisePicture(200, 200, 3));
    doc.run({ 0, 0, 200, 200 }, [](EditImage &img) { VariableMosaic(img); });

    for (bool alongColumn : { true, false }) {
        // Runs are read through the middle row and column (100) of the 200 x 200 picture.
        const std::vector<int> runs = runLengths(doc, alongColumn, 100, 200);
        ASSERT_FALSE(runs.empty());
        EXPECT_EQ(runs.front(), 8);
        int start = 0;
        for (int run : runs) {
            EXPECT_GE(run, 1);
            EXPECT_LE(run, 24);
            // The cell covering pixel 88 is expected to be one of full size, 24.
            if (start <= 88 && 88 < start + run) {
                EXPECT_EQ(run, 24) << "the cell holding 88 starts at " << start;
            }
            start += run;
        }
        EXPECT_EQ(start, 200);
    }
}

// The expected values fit 128 plus the grey of the lower-right neighbour minus that of the
// upper-left, where a neighbour outside the picture counts as 0. Example: flat 100 gives 128, 128
// + 100 = 228 or 128 - 100 = 28.
TEST(Emboss, FlatGreyIs128ExceptWhereATermFallsOutsideThePicture)
{
    EditDoc doc(test::flatPicture(6, 5, 100, 100, 100));
    doc.run(doc.img->pictureRect(), [](EditImage &img) { Emboss(img); });

    const struct
    {
        int32_t x, y;
        uint8_t value;
    } cases[] = {
        { 2, 2, 128 }, // both terms
        { 0, 0, 228 }, { 3, 0, 228 }, { 0, 3, 228 }, // no upper-left term
        { 5, 4, 28 }, { 5, 2, 28 }, { 2, 4, 28 }, // no lower-right term
        { 5, 0, 128 }, { 0, 4, 128 }, // neither
    };
    for (const auto &c : cases)
        EXPECT_EQ(doc.at(c.x, c.y), (Pixel { c.value, c.value, c.value })) << c.x << "," << c.y;
}

TEST(Emboss, WeighsBlue30Green59Red11AndReadsTheSnapshot)
{
    Pixmap picture = test::flatPicture(5, 5, 0, 0, 0);
    // The grey is 200 * 30 / 100 = 60. So (1, 1), whose lower-right neighbour it is, gets 128 + 60
    // = 188, and (3, 3) gets 128 - 60 = 68.
    picture.row(2)[2 * 3] = 200; // blue only: grey 60
    EditDoc doc(picture);
    doc.run({ 1, 1, 4, 4 }, [](EditImage &img) { Emboss(img); });

    EXPECT_EQ(doc.at(1, 1), (Pixel { 188, 188, 188 }));
    // The result 68 shows the snapshot is read. Had the already-embossed 128 at (2, 2) been read,
    // (3, 3) would differ.
    EXPECT_EQ(doc.at(3, 3), (Pixel { 68, 68, 68 }));
    EXPECT_EQ(doc.at(2, 2), (Pixel { 128, 128, 128 }));
}

TEST(Sharpen, FlatAreaStaysInsideAndBrightensAtThePictureBorder)
{
    EditDoc doc(test::flatPicture(5, 4, 100, 60, 10));
    doc.run(doc.img->pictureRect(), [](EditImage &img) { Sharpen(img); });

    EXPECT_EQ(doc.at(2, 1), (Pixel { 100, 60, 10 }));
    // The values fit five times the centre minus the four neighbours inside the picture. Inside,
    // 5v - 4v = v; with three neighbours, 2v; with two, 3v = 300 for blue, clamped to 255.
    EXPECT_EQ(doc.at(2, 0), (Pixel { 200, 120, 20 })); // three neighbours
    EXPECT_EQ(doc.at(4, 2), (Pixel { 200, 120, 20 }));
    EXPECT_EQ(doc.at(0, 0), (Pixel { 255, 180, 30 })); // two neighbours, clamped
}

TEST(BlurPass, ReadsNeighboursAlreadyBlurredInTheSamePass)
{
    Pixmap row = test::flatPicture(3, 1, 0, 0, 0);
    std::fill(row.Pixels.begin() + 6, row.Pixels.end(), 90);
    EditDoc doc(row);
    doc.run(doc.img->pictureRect(), [](EditImage &img) { BlurPass(img); });

    // The centre is left out of the mean. (1, 0) takes (0 + 90) / 2 = 45, and (2, 0) then reads
    // that 45 rather than the original 0.
    EXPECT_EQ(doc.at(0, 0), (Pixel { 0, 0, 0 }));
    EXPECT_EQ(doc.at(1, 0), (Pixel { 45, 45, 45 }));
    EXPECT_EQ(doc.at(2, 0), (Pixel { 45, 45, 45 })); // from the blurred middle, not 0
}

TEST(BlurPass, WeighsEdgeNeighboursFourAndCornersThree)
{
    Pixmap picture = test::flatPicture(3, 3, 20, 20, 20);
    for (int32_t y : { 0, 2 })
        for (int32_t x : { 0, 2 })
            std::fill_n(picture.row(y) + x * 3, 3, uint8_t(10));
    // The corners are 10 and the edges 20: (4 * 4 * 20 + 4 * 3 * 10) / 28 = 15.
    std::fill_n(picture.row(1) + 3, 3, uint8_t(250));
    EditDoc doc(picture);
    doc.run({ 1, 1, 2, 2 }, [](EditImage &img) { BlurPass(img); });
    EXPECT_EQ(doc.at(1, 1), (Pixel { 15, 15, 15 }));
}

TEST(BlurPass, LonePixelHasNoNeighboursAndStays)
{
    // A lone pixel has no neighbours to average, so it keeps its value.
    EditDoc doc(test::flatPicture(1, 1, 1, 2, 3));
    doc.run({ 0, 0, 1, 1 }, [](EditImage &img) { BlurPass(img); });
    EXPECT_EQ(doc.at(0, 0), (Pixel { 1, 2, 3 }));
}

TEST(Waves, ShiftAlongTheSineTruncatingTheDifferenceAndClampingAtThePicture)
{
    const Pixmap original = test::noisePicture(40, 40, 5);
    // 15 sin(14 / 9) = 14.998 and 15 sin(42 / 9) = -14.984.
    const struct
    {
        int32_t t, from, to;
    } rows[] = {
        { 0, 17, 17 }, // sin 0 = 0: unchanged
        { 7, 20, 5 }, // 20 - 14.998 = 5.002
        { 7, 3, 0 }, // -11.998 truncates to -11, clamped to 0
        { 21, 10, 24 }, // 24.984
        { 21, 30, 39 }, // 44.984 clamped to the last column
    };
    // t counts from the rectangle's edge, so rows (or columns) are shifted by 15 sin(2t / 9). The
    // vertical wave's rectangle starts at column 2, and the horizontal wave's at row 2.
    const int32_t left = 0, top = 2;
    EditDoc horizontal(original);
    horizontal.run({ left, top, 40, 40 }, [](EditImage &img) { WaveHorizontal(img); });
    EditDoc vertical(original);
    vertical.run({ top, left, 40, 40 }, [](EditImage &img) { WaveVertical(img); });
    for (const auto &r : rows) {
        EXPECT_EQ(horizontal.at(r.from, top + r.t), pixelOf(original, r.to, top + r.t))
            << "t " << r.t << " x " << r.from;
        EXPECT_EQ(vertical.at(top + r.t, r.from), pixelOf(original, top + r.t, r.to))
            << "a " << r.t << " y " << r.from;
    }
}

// The seed whose first draw gives value: state = seed * 22695477 + 1 must have value in
// bits 16 and up.
uint32_t seedForFirstDraw(uint32_t value)
{
    // Multiplying the seed by a and adding 1 must give value << 16 exactly, so the seed is ((value
    // << 16) - 1) times a's inverse mod 2^32.
    const uint32_t a = 22695477u;
    // An odd a is its own inverse in the low 3 bits. The good bits then run 6, 12, 24, 48, so five
    // steps cover all 32.
    uint32_t inverse = a; // Newton's iteration doubles the correct low bits each step
    for (int i = 0; i < 5; ++i)
        inverse *= 2u - a * inverse;
    return ((value << 16) - 1u) * inverse;
}

// The cases sit at the edges of the bands of the low byte. Below 100 the pixel is kept. From 100
// to 159 each channel becomes byte / 3 + 160, from 160 to 199 it is set to 80, and from 200 up it
// is halved.
TEST(AddNoise, FirstDrawPicksTheChangeByItsLowByte)
{
    const struct
    {
        uint32_t draw;
        Pixel expected;
    } cases[] = {
        { 99, { 90, 150, 240 } }, // unchanged
        { 0x100 + 100, { 190, 210, 240 } }, // byte / 3 + 160 (only the low byte counts)
        { 160, { 80, 80, 80 } },
        { 199, { 80, 80, 80 } },
        { 200, { 45, 75, 120 } }, // byte / 2
        { 0x7F00 + 255, { 45, 75, 120 } },
    };
    for (const auto &c : cases) {
        EditDoc doc(test::flatPicture(1, 1, 90, 150, 240));
        doc.run({ 0, 0, 1, 1 }, [&](EditImage &img) { AddNoise(img, seedForFirstDraw(c.draw)); });
        EXPECT_EQ(doc.at(0, 0), c.expected) << "draw " << c.draw;
    }
}

TEST(AddNoise, SameSeedSamePatternAndPixelsOutsideTheRegionDrawNothing)
{
    const Pixmap original = test::gradientPicture(30, 20);
    const Rect rect { 3, 2, 27, 18 };
    auto noisy = [&](uint32_t seed) {
        EditDoc doc(original);
        doc.run(rect, [&](EditImage &img) { AddNoise(img, seed); });
        return doc.base.Pixels;
    };
    EXPECT_EQ(noisy(1234), noisy(1234));
    // A seed one apart must change the pattern somewhere in the rectangle.
    EXPECT_NE(noisy(1234), noisy(1235));

    // A region of one pixel takes the first draw, as the first pixel of a rectangle does.
    EditDoc onLayer(original);
    onLayer.selectNewLayer({ 10, 9, 11, 10 });
    // Only the region pixel (10, 9) lies in the layer's region. It must get the first draw, as it
    // does in a one-pixel rectangle on the base, so pixels outside the region consume no draws.
    onLayer.run(rect, [](EditImage &img) { AddNoise(img, 1234); });
    EditDoc onBase(original);
    onBase.run({ 10, 9, 11, 10 }, [](EditImage &img) { AddNoise(img, 1234); });
    EXPECT_EQ(onLayer.at(10, 9), onBase.at(10, 9));
}

TEST(AddNoise, TwiceWithinOneSecondGivesTheSamePattern)
{
    const Pixmap original = test::gradientPicture(30, 20);
    for (int attempt = 0; attempt < 3; ++attempt) {
        // The default seed is expected to depend only on the clock's whole second, so a run is
        // counted only when the clock did not tick over.
        const std::time_t before = std::time(nullptr);
        EditDoc first(original), second(original);
        first.run(first.img->pictureRect(), [](EditImage &img) { AddNoise(img); });
        second.run(second.img->pictureRect(), [](EditImage &img) { AddNoise(img); });
        if (std::time(nullptr) != before)
            continue; // a second boundary fell between the two: try again
        EXPECT_EQ(first.base.Pixels, second.base.Pixels);
        return;
    }
    GTEST_SKIP() << "no two runs fell within one second";
}

struct NamedFilter
{
    const char *name;
    std::function<void(EditImage &)> run;
};

TEST(Filters, ChangeOnlyRegionPixelsOfTheCurrentLayerInsideTheRectangle)
{
    const NamedFilter filters[] = {
        { "mosaic", [](EditImage &img) { Mosaic(img, 4); } },
        { "variable mosaic", [](EditImage &img) { VariableMosaic(img); } },
        { "noise", [](EditImage &img) { AddNoise(img, 99); } },
        { "emboss", [](EditImage &img) { Emboss(img); } },
        { "blur", [](EditImage &img) { BlurPass(img); } },
        { "sharpen", [](EditImage &img) { Sharpen(img); } },
        { "horizontal wave", [](EditImage &img) { WaveHorizontal(img); } },
        { "vertical wave", [](EditImage &img) { WaveVertical(img); } },
    };
    const Pixmap original = test::noisePicture(40, 40, 11);
    const Rect region { 5, 5, 30, 30 };
    // The rectangle is clipped to the picture, giving (10, 0) to (40, 25). Pixels may change only
    // where it meets the region: x 10 to 29 and y 5 to 24.
    const Rect rect { 10, -4, 50, 25 }; // reaches past the picture's top and right
    for (const NamedFilter &f : filters) {
        EditDoc doc(original);
        doc.selectNewLayer(region);
        doc.run(rect, f.run);
        EXPECT_EQ(doc.img->WorkRect, (Rect { 10, 0, 40, 25 })) << f.name;
        int changed = 0;
        for (int32_t y = 0; y < 40; ++y) {
            for (int32_t x = 0; x < 40; ++x) {
                const bool inside = x >= 10 && x < 30 && y >= 5 && y < 25;
                if (doc.at(x, y) != pixelOf(original, x, y))
                    ++changed;
                if (!inside) {
                    EXPECT_EQ(doc.at(x, y), pixelOf(original, x, y))
                        << f.name << " at " << x << "," << y;
                }
            }
        }
        // At least 100 of the 400 pixels that may change must change, so a filter that did nothing
        // fails.
        EXPECT_GT(changed, 100) << f.name;
        // The edit goes to the current layer, so the base picture is never touched.
        EXPECT_EQ(doc.base.Pixels, original.Pixels) << f.name;
    }
}

} // namespace
} // namespace korimo
