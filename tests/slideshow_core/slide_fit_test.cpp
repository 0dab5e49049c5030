// Fitting a picture into the slide window: the whole percentage, the centring and the
// top-left part of a picture shown as it is.
#include "slideshow/core/slide_fit.h"

#include <gtest/gtest.h>

namespace korimo {
namespace {

TEST(SlideFit, PlacementsInA1280By800Window)
{
    struct Case
    {
        const char *what;
        int32_t w, h;
        TStrechType type;
        SlidePlacement expected;
    };
    const Case cases[] = {
        { "small, if big: as it is, centred", 100, 50, stIfBig, { 590, 375, 100, 50, false } },
        { "small, none: the same", 101, 51, stNone, { 589, 374, 101, 51, false } },
        { "small, always: enlarged", 100, 50, stAllway, { 0, 80, 1280, 640, true } },
        { "24 MP, if big: 20 %", 6000, 4000, stIfBig, { 40, 0, 1200, 800, true } },
        { "24 MP, always: 20 %", 6000, 4000, stAllway, { 40, 0, 1200, 800, true } },
        // 1280 × 100 / 1999 is 64.03: the whole percentage leaves the picture one
        // pixel narrower than the window.
        { "whole percentage", 1999, 1000, stIfBig, { 0, 80, 1279, 640, true } },
        { "wider only, if big", 2000, 100, stIfBig, { 0, 368, 1280, 64, true } },
        { "big, none: top-left part", 2000, 1000, stNone, { 0, 0, 2000, 1000, false } },
        { "wider only, none: centred down", 2000, 100, stNone, { 0, 350, 2000, 100, false } },
        { "exactly the window, if big", 1280, 800, stIfBig, { 0, 0, 1280, 800, false } },
        { "over a hundred times too long", 200000, 1, stIfBig, { 639, 399, 1, 1, true } },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const SlidePlacement p = FitSlide(c.w, c.h, 1280, 800, c.type);
        EXPECT_EQ(p.X, c.expected.X);
        EXPECT_EQ(p.Y, c.expected.Y);
        EXPECT_EQ(p.Width, c.expected.Width);
        EXPECT_EQ(p.Height, c.expected.Height);
        EXPECT_EQ(p.Scaled, c.expected.Scaled);
    }
}

TEST(SlideFit, DecodeScaleCoversTheDrawnSize)
{
    EXPECT_EQ(DecodeEighths(6000, 4000, 1200, 800), 2); // 1500 × 1000, not 750 × 500
    EXPECT_EQ(DecodeEighths(6001, 4001, 751, 501), 1); // libjpeg rounds 750.1 up to 751
    EXPECT_EQ(DecodeEighths(6001, 4001, 752, 501), 2);
    EXPECT_EQ(DecodeEighths(6000, 4000, 750, 500), 1);
    EXPECT_EQ(DecodeEighths(100, 50, 1280, 640), 8); // enlarging needs every pixel
    EXPECT_EQ(DecodeEighths(2000, 1000, 2000, 1000), 8);
}

} // namespace
} // namespace korimo
