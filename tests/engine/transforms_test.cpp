// The whole-picture transforms: pixel mappings, the document's new geometry, the owner's
// Pixmap following it, and the layers thrown away.
#include "engine/transforms.h"
#include "tests/engine/edit_doc.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <string>

namespace korimo {
namespace {

using test::EditDoc;
using test::Pixel;
using test::pixelOf;

// A picture whose pixels are the letters of text row by row (all three bytes the same).
Pixmap lettered(int32_t width, int32_t height, const std::string &text)
{
    // Letter i fills all three bytes of the i-th pixel in buffer order, so the text runs row by
    // row, and pixels past the text's end keep the fresh buffer's zero bytes.
    Pixmap p;
    allocatePixmap(p, width, height);
    for (size_t i = 0; i < text.size(); ++i)
        std::fill_n(p.Pixels.begin() + ptrdiff_t(i) * 3, 3, uint8_t(text[i]));
    return p;
}

// Reads the first byte of each pixel, so a picture built by lettered gives its text back, in row
// order, at whatever size a transform left it.
std::string letters(const Pixmap &p)
{
    std::string s;
    for (size_t i = 0; i < p.Pixels.size(); i += 3)
        s += char(p.Pixels[i]);
    return s;
}

// Every whole-picture transform discards the layers: none remain, the base is current again, and
// the visible bits hold bit 0 alone.
void expectNoLayersAndBase(const EditImage &img)
{
    EXPECT_EQ(img.layerCount(), 0);
    EXPECT_TRUE(img.currentIsBase());
    EXPECT_EQ(img.VisibleBits, 1u);
}

// Traced on the 3 x 2 picture abc/def: clockwise the new rows are da, eb, fc; counter-clockwise
// they are cf, be, ad.
TEST(RotatePicture, TurnsThreeByTwoBothWays)
{
    const struct
    {
        int direction;
        const char *turned;
    } cases[] = {
        { 0, "daebfc" }, // clockwise: old top-left a at the new top-right
        { 1, "cfbead" }, // counter-clockwise: a at the new bottom-left
    };
    for (const auto &c : cases) {
        EditDoc doc(lettered(3, 2, "abcdef"));
        doc.selectNewLayer({ 0, 0, 3, 2 });
        ASSERT_TRUE(RotatePicture(*doc.img, doc.base, c.direction));
        EXPECT_EQ(letters(doc.base), c.turned);
        EXPECT_EQ(doc.base.Width, 2);
        EXPECT_EQ(doc.base.Height, 3);
        EXPECT_EQ(doc.img->Width, 2);
        EXPECT_EQ(doc.img->Height, 3);
        // The new 2-pixel row is 6 bytes in the base, its display row is padded to 8, and one byte
        // of mask and one block row cover the whole 2 x 3 picture.
        EXPECT_EQ(doc.img->RowStride, 6);
        EXPECT_EQ(doc.img->DisplayStride, 8);
        EXPECT_EQ(doc.img->MaskRowBytes, 1);
        EXPECT_EQ(doc.img->BlockRows, 1);
        // The view is detached by the turn and has to be attached again at the new size, as the
        // next test does.
        EXPECT_EQ(doc.img->DisplayPixels, nullptr);
        expectNoLayersAndBase(*doc.img);
    }
}

// The selected layer is dropped on the first turn, and four quarter turns of 17 x 9 must reproduce
// every byte of the original.
TEST(RotatePicture, FourTurnsGiveThePictureBack)
{
    const Pixmap original = test::gradientPicture(17, 9);
    EditDoc doc(original);
    doc.selectNewLayer({ 2, 2, 9, 9 });
    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(RotatePicture(*doc.img, doc.base, 0));
    EXPECT_EQ(doc.base.Pixels, original.Pixels);
    EXPECT_EQ(doc.img->Width, 17);
    expectNoLayersAndBase(*doc.img);

    // The document works at the turned size: a view attached afterwards shows the base.
    ASSERT_TRUE(RotatePicture(*doc.img, doc.base, 1));
    doc.display.allocate(doc.img->Width, doc.img->Height);
    doc.img->DisplayPixels = doc.display.bits();
    doc.img->RefreshAll();
    EXPECT_EQ(doc.display.toPixmap().Pixels, doc.base.Pixels);
    EXPECT_EQ(doc.img->AddLayer(), 0);
}

// Both a Pixmap other than the document's base and a direction other than 0 or 1 are refused, and
// neither call changes either picture's width.
TEST(RotatePicture, RefusesAPixmapThatIsNotTheDocumentsBase)
{
    EditDoc doc(test::gradientPicture(5, 4));
    Pixmap other = test::gradientPicture(5, 4);
    EXPECT_FALSE(RotatePicture(*doc.img, other, 0));
    EXPECT_FALSE(RotatePicture(*doc.img, doc.base, 2));
    EXPECT_EQ(doc.img->Width, 5);
    EXPECT_EQ(other.Width, 5);
}

// Mirroring abcde/fghij gives edcba/jihgf, and flipping exchanges the two rows; unlike a turn, the
// attached view is recomposed at once, so it shows the same letters.
TEST(MirrorAndFlip, KeepTheMiddleOfAnOddSizeAndRecomposeTheView)
{
    const struct
    {
        bool mirror;
        const char *result;
    } cases[] = {
        { true, "edcbajihgf" }, // 5 wide: c and h stay
        { false, "fghijabcde" }, // 2 high: rows exchanged
    };
    for (const auto &c : cases) {
        EditDoc doc(lettered(5, 2, "abcdefghij"));
        doc.selectNewLayer({ 0, 0, 2, 2 });
        ASSERT_TRUE(c.mirror ? MirrorPicture(*doc.img) : FlipPicture(*doc.img));
        EXPECT_EQ(letters(doc.base), c.result);
        EXPECT_EQ(letters(doc.display.toPixmap()), c.result);
        expectNoLayersAndBase(*doc.img);
    }
    // With three rows, flipping leaves the middle row def in place.
    EditDoc three(lettered(3, 3, "abcdefghi"));
    FlipPicture(*three.img);
    EXPECT_EQ(letters(three.base), "ghidefabc");
}

// A rectangle is cut to the picture first; the cut must be at least 8 x 8. Block map bytes: 40 x
// 30 is 5 x 4 blocks of 8, so 20 bits in 3 bytes; the corner case cuts to 10 x 10, so 2 x 2 blocks
// in 1 byte; the last case cuts to 5 wide and is refused.
TEST(TrimPicture, KeepsTheRectangleCutToThePictureOrRefusesBelowEightByEight)
{
    const struct
    {
        Rect rect;
        bool trimmed;
        Rect kept;
        int32_t blockMapBytes;
    } cases[] = {
        { { 10, 10, 50, 40 }, true, { 10, 10, 50, 40 }, 3 }, // 5 x 4 blocks
        { { 3, 4, 11, 12 }, true, { 3, 4, 11, 12 }, 1 }, // exactly 8 x 8
        { { 0, 0, 7, 80 }, false, {}, 0 }, // 7 wide
        { { 0, 0, 100, 7 }, false, {}, 0 },
        { { 90, 70, 200, 200 }, true, { 90, 70, 100, 80 }, 1 }, // past the corner
        { { 95, 0, 120, 80 }, false, {}, 0 }, // 5 wide inside the picture
    };
    const Pixmap original = test::noisePicture(100, 80, 4);
    for (const auto &c : cases) {
        EditDoc doc(original);
        doc.selectNewLayer({ 0, 0, 20, 20 });
        // The buffer's address is kept so the test can check that trimming packs the kept pixels
        // into the same allocation rather than a new one.
        const uint8_t *buffer = doc.base.Pixels.data();
        EXPECT_EQ(TrimPicture(*doc.img, doc.base, c.rect), c.trimmed);
        // A refused trim leaves the pixels, the selected layer and the attached view as they were.
        if (!c.trimmed) {
            EXPECT_EQ(doc.base.Pixels, original.Pixels);
            EXPECT_EQ(doc.img->layerCount(), 1);
            EXPECT_NE(doc.img->DisplayPixels, nullptr);
            continue;
        }
        const int32_t w = c.kept.width(), h = c.kept.height();
        EXPECT_EQ(doc.base.Width, w);
        EXPECT_EQ(doc.base.Height, h);
        EXPECT_EQ(doc.base.Pixels.size(), size_t(w) * size_t(h) * 3);
        EXPECT_EQ(doc.base.Pixels.data(), buffer);
        EXPECT_EQ(doc.img->BasePixels, buffer);
        EXPECT_EQ(doc.img->Width, w);
        EXPECT_EQ(doc.img->Height, h);
        EXPECT_EQ(doc.img->BlockMapBytes, c.blockMapBytes);
        EXPECT_EQ(doc.img->BlockMap.size(), size_t(c.blockMapBytes));
        EXPECT_EQ(doc.img->PixelBytes, int64_t(w) * h * 3);
        EXPECT_EQ(doc.img->DisplayPixels, nullptr);
        expectNoLayersAndBase(*doc.img);
        // Each kept pixel must equal the original pixel offset by the kept rectangle's left and
        // top.
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x)
                ASSERT_EQ(
                    pixelOf(doc.base, x, y), pixelOf(original, c.kept.left + x, c.kept.top + y));
    }
}

} // namespace
} // namespace korimo
