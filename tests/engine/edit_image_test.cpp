// The edit document: composition into the display, visibility, regions, borders,
// the block map, restoring stored blocks and undo.
#include "engine/display_buffer.h"
#include "engine/edit_image.h"
#include "engine/undo_stack.h"
#include "tests/engine/edit_doc.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace korimo {
namespace {

using test::flatPicture;
using test::gradientPicture;

// The edit tests' document, with helpers for layers and the base picture.
struct Doc : test::EditDoc
{
    using EditDoc::EditDoc;

    // The pixel of the base picture, read whatever layer is current.
    std::array<uint8_t, 3> basePixel(int x, int y) const { return test::pixelOf(base, x, y); }
    // Marks a rectangle of the region of the layer at a 1-based position.
    void mark(int position, Rect r)
    {
        // The mark goes onto the layer that is current, so selecting it first decides which layer
        // gets the rectangle. The layer stays current afterwards.
        img->SelectLayer(position);
        img->WorkRect = r;
        // With false the rectangle is added to the region; with true it is cleared, as the
        // single-layer view test shows.
        img->SetRegionRect(false);
    }
    void paintLayer(int position, uint8_t v)
    {
        // Positions count from 1 and Slots from 0.
        auto &px = img->Slots[size_t(position - 1)]->Pixels;
        std::fill(px.begin(), px.end(), v);
    }
    // Two layers painted flat in grey levels one and two, each marked over its rectangle.
    void twoMarkedLayers(uint8_t one, Rect first, uint8_t two, Rect second)
    {
        // AddLayer returns 0 on success; once four layers exist it returns -1.
        ASSERT_EQ(img->AddLayer(), 0);
        ASSERT_EQ(img->AddLayer(), 0);
        paintLayer(1, one);
        paintLayer(2, two);
        mark(1, first);
        mark(2, second);
    }
};

// The picture a save writes, row by row as the encoder asks for it.
std::vector<uint8_t> savedPicture(const EditImage &img)
{
    // ShownRow may fill the scratch row or hand back a row of its own. Either way, RowStride bytes
    // are copied for each row.
    std::vector<uint8_t> out, scratch(size_t(img.RowStride));
    for (int32_t y = 0; y < img.Height; ++y) {
        const uint8_t *row = img.ShownRow(y, scratch.data());
        out.insert(out.end(), row, row + img.RowStride);
    }
    return out;
}

// The shade shown where nothing covers a pixel: each channel is halved and a fixed amount added.
// Example: base {10, 20, 30} becomes {85, 82, 47}.
std::array<uint8_t, 3> tinted(std::array<uint8_t, 3> p)
{
    return { uint8_t(p[0] / 2 + 80), uint8_t(p[1] / 2 + 72), uint8_t(p[2] / 2 + 32) };
}

// With 13 pixels, ceil(13 / 8) = 2 block columns and 2 block rows. A row is 13 * 3 = 39 bytes,
// while the display row is padded to 40. The 2 x 2 = 4 block bits fit in one byte, and at first
// only the base is visible and current.
TEST(EditImage, DerivedSizesAndDefaults)
{
    Doc d(gradientPicture(13, 13));
    ASSERT_TRUE(d.img);
    EXPECT_EQ(d.img->MaskRowBytes, 2); // 13 pixels wide: 2 block columns
    EXPECT_EQ(d.img->BlockRows, 2);
    EXPECT_EQ(d.img->RowStride, 39);
    EXPECT_EQ(d.img->DisplayStride, 40);
    EXPECT_EQ(d.img->BlockMapBytes, 1); // 4 bits in 1 byte
    EXPECT_EQ(d.img->VisibleBits, 1u);
    EXPECT_EQ(d.img->ViewMode, 0);
    EXPECT_TRUE(d.img->currentIsBase());
}

TEST(EditImage, RefusesSizesItCannotHold)
{
    std::vector<uint8_t> base(3);
    // A zero width, a negative height and a picture far too large for memory are each refused with
    // no document.
    EXPECT_FALSE(EditImage::CreateEditImage(0, 5, nullptr, base.data()));
    EXPECT_FALSE(EditImage::CreateEditImage(5, -1, nullptr, base.data()));
    EXPECT_FALSE(EditImage::CreateEditImage(200000, 200000, nullptr, base.data()));
}

TEST(EditImage, CompositeWithoutLayersShowsBaseAndMarksNoBlock)
{
    Doc d(gradientPicture(21, 11));
    d.img->RefreshAll();
    EXPECT_EQ(d.display.toPixmap().Pixels, d.base.Pixels);
    EXPECT_FALSE(d.img->PrepareSave());
    for (uint8_t b : d.img->BlockMap)
        EXPECT_EQ(b, 0);
    EXPECT_EQ(savedPicture(*d.img), d.base.Pixels);
}

// Bit 0 of VisibleBits is the base, and bit k is the layer at position k. Where marked regions
// overlap, the higher slot is shown.
TEST(EditImage, LayersComposeTopSlotFirstAndHidingShowsTheOneBelow)
{
    Doc d(flatPicture(16, 16, 10, 20, 30));
    d.twoMarkedLayers(100, { 0, 0, 10, 10 }, 200, { 5, 5, 16, 16 });
    // Position 0 makes the base current, which gives the composite view.
    d.img->SelectLayer(0);
    d.img->SetVisibleBits(0b111);
    const std::array<uint8_t, 3> base = { 10, 20, 30 }, one = { 100, 100, 100 },
                                 two = { 200, 200, 200 };
    EXPECT_EQ(d.shown(2, 2), one);
    EXPECT_EQ(d.shown(7, 7), two); // overlap: the higher slot wins
    EXPECT_EQ(d.shown(12, 12), two);
    EXPECT_EQ(d.shown(12, 2), base);

    d.img->SetVisibleBits(0b011); // hide slot 1 (position 2)
    EXPECT_EQ(d.shown(7, 7), one);
    EXPECT_EQ(d.shown(12, 12), base);

    d.img->SetVisibleBits(0b010); // base hidden: uncovered pixels are tinted
    EXPECT_EQ(d.shown(12, 12), tinted(base));
    EXPECT_EQ(d.shown(2, 2), one);
}

// Selecting a layer switches to the single-layer view (ViewMode 1). There, only that layer's
// region is shown plainly.
TEST(EditImage, SingleLayerViewTintsOutsideTheRegion)
{
    Doc d(gradientPicture(9, 9));
    ASSERT_EQ(d.img->AddLayer(), 0);
    d.img->SelectLayer(1);
    EXPECT_EQ(d.img->ViewMode, 1);
    // An empty region: the whole picture is tinted.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            ASSERT_EQ(d.shown(x, y), tinted(d.basePixel(x, y)));
    // The rectangle runs from (2, 3) to (4, 5) exclusive, so (2, 3) is marked and (4, 3) is not.
    d.img->WorkRect = { 2, 3, 4, 5 };
    d.img->SetRegionRect(false);
    EXPECT_EQ(d.shown(2, 3), d.basePixel(2, 3));
    EXPECT_EQ(d.shown(4, 3), tinted(d.basePixel(4, 3)));
    // The cleared rectangle is just the pixel (2, 3); (3, 4) stays marked.
    d.img->WorkRect = { 2, 3, 3, 4 };
    d.img->SetRegionRect(true);
    EXPECT_EQ(d.shown(2, 3), tinted(d.basePixel(2, 3)));
    EXPECT_FALSE(d.img->IsInRegion(2, 3));
    EXPECT_TRUE(d.img->IsInRegion(3, 4));
}

TEST(EditImage, AnEmptyLayerAddsNothingToTheComposite)
{
    Doc d(gradientPicture(12, 7));
    // The layer is painted black but never marked. An unmarked layer covers nothing, so the
    // display stays the base picture.
    ASSERT_EQ(d.img->AddLayer(), 0);
    d.paintLayer(1, 0);
    d.img->SetVisibleBits(0b11);
    d.img->RefreshAll();
    EXPECT_EQ(d.display.toPixmap().Pixels, d.base.Pixels);
}

TEST(EditImage, RegionBounds)
{
    Doc d(gradientPicture(30, 20));
    // For the base, the region is the whole picture, so RegionBounds succeeds and WorkRect becomes
    // the picture's rectangle.
    EXPECT_TRUE(d.img->RegionBounds(false)); // the base: the whole picture
    EXPECT_EQ(d.img->WorkRect, (Rect { 0, 0, 30, 20 }));

    ASSERT_EQ(d.img->AddLayer(), 0);
    d.img->SelectLayer(1);
    d.img->WorkRect = { 1, 1, 5, 5 };
    // An empty region returns false and leaves WorkRect as it was.
    EXPECT_FALSE(d.img->RegionBounds(true)); // empty: WorkRect left alone
    EXPECT_EQ(d.img->WorkRect, (Rect { 1, 1, 5, 5 }));

    d.mark(1, { 17, 9, 18, 10 });
    EXPECT_TRUE(d.img->RegionBounds(false));
    EXPECT_EQ(d.img->WorkRect, (Rect { 17, 9, 18, 10 })); // one pixel

    d.mark(1, { 3, 12, 4, 19 }); // one pixel wide
    EXPECT_TRUE(d.img->RegionBounds(false));
    // The bounds are the union of both marks: left 3 and bottom 19 from the column, top 9 and
    // right 18 from the pixel.
    EXPECT_EQ(d.img->WorkRect, (Rect { 3, 9, 18, 19 }));
    d.img->WorkRect = { 0, 0, 10, 20 };
    // With true, the search stays inside the current WorkRect. The pixel at x = 17 is left out,
    // leaving only the column.
    EXPECT_TRUE(d.img->RegionBounds(true));
    EXPECT_EQ(d.img->WorkRect, (Rect { 3, 12, 4, 19 }));
}

// Masks are searched a word at a time: every pixel, edge and word seam must still count,
// so the bounds and the block map are checked against a pixel-by-pixel reading.
TEST(EditImage, RegionSearchesAgreeWithAPixelByPixelReading)
{
    Doc d(gradientPicture(203, 37)); // 26 mask bytes a row: words, a tail and a ragged end
    ASSERT_EQ(d.img->AddLayer(), 0);
    ASSERT_EQ(d.img->AddLayer(), 0);
    // A fixed seed makes every round reproducible when a failure is reported.
    uint32_t seed = 12345;
    auto next = [&seed](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int round = 0; round < 200; ++round) {
        for (int position : { 1, 2 }) {
            d.img->SelectLayer(position);
            // Each round clears both masks, then scatters up to three short runs of one to three
            // pixels on each layer.
            d.img->ClearLayerMask();
            for (uint32_t dots = next(4); dots > 0; --dots) {
                const int32_t x = int32_t(next(203)), y = int32_t(next(37));
                d.mark(position, { x, y, x + 1 + int32_t(next(3)), y + 1 });
            }
        }
        d.img->SelectLayer(1);
        const int32_t left = int32_t(next(203)), top = int32_t(next(37));
        // The area is at least 1 x 1 and stays inside the 203 x 37 picture.
        const Rect area { left, top, left + 1 + int32_t(next(uint32_t(203 - left))),
            top + 1 + int32_t(next(uint32_t(37 - top))) };
        // The expected bounds start inverted, so the first region pixel found sets all four edges.
        Rect expected { area.right, area.bottom, area.left, area.top };
        bool any = false;
        for (int32_t y = area.top; y < area.bottom; ++y)
            for (int32_t x = area.left; x < area.right; ++x) {
                if (!d.img->IsInRegion(x, y))
                    continue;
                any = true;
                expected = { std::min(expected.left, x), std::min(expected.top, y),
                    std::max(expected.right, x + 1), std::max(expected.bottom, y + 1) };
            }
        d.img->WorkRect = area;
        ASSERT_EQ(d.img->RegionBounds(true), any) << round;
        EXPECT_EQ(d.img->WorkRect, any ? expected : area) << round;

        d.img->SelectLayer(0);
        // Even rounds show only position 1 (bits 0b011), odd rounds both layers (0b111).
        const int layers = round % 2 ? 2 : 1;
        d.img->SetVisibleBits(layers == 2 ? 0b111 : 0b011);
        // The expected bits are listed block row by block row, the order BlockBit indexes them.
        std::vector<bool> expectedBlocks;
        for (int by = 0; by < d.img->BlockRows; ++by)
            for (int bx = 0; bx < d.img->MaskRowBytes; ++bx) {
                bool inBlock = false;
                // Blocks on the right and bottom edges are clipped to the picture, so only real
                // pixels count.
                for (int position = 1; position <= layers; ++position)
                    for (int32_t y = by * 8; y < std::min(by * 8 + 8, 37); ++y)
                        for (int32_t x = bx * 8; x < std::min(bx * 8 + 8, 203); ++x)
                            inBlock = inBlock
                                || EditImage::maskBit(*d.img->Slots[size_t(position - 1)],
                                    d.img->MaskRowBytes, x, y);
                expectedBlocks.push_back(inBlock);
            }
        EXPECT_EQ(d.img->PrepareSave(),
            std::find(expectedBlocks.begin(), expectedBlocks.end(), true) != expectedBlocks.end());
        for (size_t i = 0; i < expectedBlocks.size(); ++i)
            ASSERT_EQ(d.img->BlockBit(int(i)), expectedBlocks[i]) << round << " block " << i;
    }
}

TEST(EditImage, DeleteLayerMovesTheHigherOnesDown)
{
    Doc d(flatPicture(8, 8, 0, 0, 0));
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(d.img->AddLayer(), 0);
    d.paintLayer(1, 1);
    d.paintLayer(2, 2);
    d.paintLayer(3, 3);
    d.mark(2, { 0, 0, 1, 1 });
    d.mark(3, { 1, 1, 2, 2 });
    d.img->SetVisibleBits(0b1111);
    const Layer *second = d.img->Slots[1].get();
    // The argument is a position: deleting position 1 removes the first slot, and the layers above
    // move down with their masks.
    auto removed = d.img->DeleteLayer(1);
    ASSERT_TRUE(removed);
    EXPECT_EQ(d.img->layerCount(), 2);
    EXPECT_EQ(d.img->Slots[0].get(), second);
    EXPECT_EQ(d.img->Slots[0]->Pixels[0], 2);
    EXPECT_EQ(d.img->Slots[1]->Pixels[0], 3);
    EXPECT_TRUE(EditImage::maskBit(*d.img->Slots[1], d.img->MaskRowBytes, 1, 1));
    // After a delete, only the base is visible and the base is current.
    EXPECT_EQ(d.img->VisibleBits, 1u);
    EXPECT_TRUE(d.img->currentIsBase());
    // Position 0 (the base) cannot be deleted, nor can an empty position.
    EXPECT_FALSE(d.img->DeleteLayer(0));
    EXPECT_FALSE(d.img->DeleteLayer(3)); // slot now empty
}

TEST(EditImage, AddLayerStopsAtFourAndSwapNeedsTwoLayers)
{
    Doc d(gradientPicture(8, 8));
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(d.img->AddLayer(), 0);
    EXPECT_EQ(d.img->AddLayer(), -1);
    const Layer *a = d.img->Slots[0].get(), *b = d.img->Slots[3].get();
    // SwapLayers exchanges the layers at positions 1 and 4. It does nothing when either position
    // is empty.
    d.img->SwapLayers(1, 4);
    EXPECT_EQ(d.img->Slots[0].get(), b);
    EXPECT_EQ(d.img->Slots[3].get(), a);
    d.img->DeleteLayer(4);
    d.img->SwapLayers(1, 4); // slot 4 empty: nothing
    EXPECT_EQ(d.img->Slots[0].get(), b);
}

TEST(EditImage, ClearAndCopyBase)
{
    Doc d(gradientPicture(10, 6));
    ASSERT_EQ(d.img->AddLayer(), 0);
    // With the base current, there is no layer to copy into, so the result is null.
    EXPECT_EQ(d.img->CopyBaseToLayer(), nullptr); // base is current
    d.img->SelectLayer(1);
    d.img->ClearLayerImage();
    for (uint8_t b : d.img->Slots[0]->Pixels)
        ASSERT_EQ(b, 0);
    // Once a layer is current, it receives a copy of the base and is returned.
    EXPECT_EQ(d.img->CopyBaseToLayer(), d.img->Slots[0].get());
    EXPECT_EQ(d.img->Slots[0]->Pixels, d.base.Pixels);
    d.mark(1, { 0, 0, 10, 6 });
    d.img->ClearLayerMask();
    for (uint8_t b : d.img->Slots[0]->RegionMask)
        ASSERT_EQ(b, 0);
}

// Edge pixels of a region along the picture's border are drawn only where the region
// meets unmasked pixels, never along the border itself.
TEST(EditImage, LayerBordersFollowRegionEdgesOnly)
{
    Doc d(flatPicture(12, 10, 50, 50, 50));
    ASSERT_EQ(d.img->AddLayer(), 0);
    d.mark(1, { 0, 0, 5, 4 });
    d.img->SelectLayer(0);
    d.img->SetVisibleBits(0b11);
    // DrawLayerBorders sets WorkRect to the bounds of the visible regions and paints dashes along
    // their edges.
    d.img->DrawLayerBorders(0);
    EXPECT_EQ(d.img->WorkRect, (Rect { 0, 0, 5, 4 }));
    auto painted = [&](int x, int y) {
        const auto p = d.shown(x, y);
        return p[0] == 0xFF || p[0] == 0x00;
    };
    // The region touches the picture's top and left edges, so nothing is drawn along them.
    EXPECT_FALSE(painted(0, 0)); // corner on the picture border
    EXPECT_FALSE(painted(2, 0));
    EXPECT_TRUE(painted(4, 0)); // right edge of the region
    EXPECT_TRUE(painted(2, 3)); // bottom edge
    EXPECT_FALSE(painted(2, 2)); // inside
    EXPECT_FALSE(painted(6, 6)); // outside
    // Dashes run along the diagonal with period 7: four white pixels, then three black. Example:
    // at (4, 2), phase 0 gives (4+2) % 7 = 6, black. Phase 4 gives 10 % 7 = 3, white.
    const auto colour
        = [](int x, int y, int phase) { return uint8_t((x + y + phase) % 7 < 4 ? 0xFF : 0x00); };
    EXPECT_EQ(d.shown(4, 1)[0], colour(4, 1, 0));
    EXPECT_EQ(d.shown(4, 2)[0], colour(4, 2, 0));
    d.img->DrawLayerBorders(4);
    EXPECT_EQ(d.shown(4, 2)[0], colour(4, 2, 4));
    // A refresh of the same rectangle takes the dashes away again.
    d.img->RefreshRect();
    EXPECT_EQ(d.display.toPixmap().Pixels, d.base.Pixels);

    // With only the base visible there is no region, so no border is drawn and WorkRect is left
    // empty.
    d.img->SetVisibleBits(0b01);
    d.img->DrawLayerBorders(0);
    EXPECT_TRUE(d.img->WorkRect.isEmpty());
}

// A 20 x 17 picture is 3 x 3 blocks, indexed row by row: (9, 9) is block (1, 1) = 4 and (19, 16)
// is block (2, 2) = 8. The nine bits take two bytes.
TEST(EditImage, BlockMapCountsVisibleLayersRegionsByBlock)
{
    Doc d(gradientPicture(20, 17)); // 3 x 3 blocks
    ASSERT_EQ(d.img->AddLayer(), 0);
    ASSERT_EQ(d.img->AddLayer(), 0);
    d.mark(1, { 9, 9, 10, 10 }); // block (1,1): index 4
    d.mark(2, { 19, 16, 20, 17 }); // block (2,2): index 8
    d.img->SelectLayer(0);
    // Only the layer at position 1 is visible, so only block 4 is set.
    d.img->SetVisibleBits(0b011);
    d.img->RefreshAll();
    EXPECT_TRUE(d.img->PrepareSave());
    EXPECT_EQ(d.img->BlockMapBytes, 2);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(d.img->BlockBit(i), i == 4) << i;
    d.img->SetVisibleBits(0b111);
    EXPECT_TRUE(d.img->PrepareSave());
    EXPECT_TRUE(d.img->BlockBit(8));
    // With only the base visible, no block is marked and PrepareSave reports nothing to save.
    d.img->SetVisibleBits(0b001);
    EXPECT_FALSE(d.img->PrepareSave());
}

TEST(EditImage, SavedPictureIsWhatIsShown)
{
    Doc d(gradientPicture(11, 5));
    ASSERT_EQ(d.img->AddLayer(), 0);
    d.paintLayer(1, 7);
    d.mark(1, { 3, 1, 6, 4 });
    d.img->SelectLayer(0);
    d.img->SetVisibleBits(0b11);
    d.img->PrepareSave();
    const auto saved = savedPicture(*d.img);
    EXPECT_EQ(saved, d.display.toPixmap().Pixels);
    // Byte 0 of pixel (4, 2) comes from the layer painted 7, inside its marked rectangle.
    EXPECT_EQ(saved[d.img->pixelOffset(4, 2)], 7);
    EXPECT_EQ(saved[0], d.base.Pixels[0]);
}

// Without a display (korimo-cli) the save composes the layers row by row: the same
// picture the display shows, in every view.
TEST(EditImage, SavedPictureWithoutADisplayIsComposedAsShown)
{
    Doc d(gradientPicture(19, 13));
    d.twoMarkedLayers(7, { 3, 1, 12, 4 }, 200, { 8, 2, 19, 9 });
    struct View
    {
        int selected;
        uint32_t visible;
    };
    for (const View v : { View { 0, 0b111 }, View { 0, 0b101 }, View { 0, 0b110 },
                          View { 0, 0b001 }, View { 1, 0b111 }, View { 2, 0b011 } }) {
        // The display is attached only to draw the reference. The save then runs with no display
        // and must compose the same rows itself.
        d.img->DisplayPixels = d.display.bits();
        d.img->SelectLayer(v.selected);
        d.img->VisibleBits = v.visible;
        d.img->RefreshAll();
        const auto shown = d.display.toPixmap().Pixels;
        d.img->DisplayPixels = nullptr;
        EXPECT_EQ(savedPicture(*d.img), shown) << v.selected << " " << v.visible;
    }
}

TEST(EditImage, RestoreStoredBlocksCopiesOnlyWhatLiesInsideThePicture)
{
    // A 13 x 10 picture is 2 x 2 blocks. The right blocks are 5 columns wide and the bottom blocks
    // 2 rows high.
    Doc d(flatPicture(13, 10, 1, 2, 3)); // 2 x 2 blocks
    RestoreData data;
    data.BitmapLength = 1;
    // The bits are read from the top of the byte, block 0 first. Bits 6 and 4 select blocks 1 and
    // 3, which take the two stored blocks in order.
    data.Bitmap = { 0b0101'0000 }; // blocks 1 (right edge) and 3 (corner)
    data.BlockPixels.assign(2 * kStoredBlockBytes, 0);
    for (size_t i = 0; i < kStoredBlockBytes; ++i) {
        data.BlockPixels[i] = uint8_t(100 + i % 24);
        data.BlockPixels[kStoredBlockBytes + i] = 200;
    }
    const Pixmap before = d.base;
    d.img->RestoreStoredBlocks(data);
    // Block 1 covers x 8..12 (5 columns), y 0..7.
    EXPECT_EQ(d.base.row(0)[8 * 3], 100);
    // A stored row is 24 bytes (8 pixels) even where the picture is narrower. Pixel x = 12 is
    // column 4, so its byte 2 is 4 * 3 + 2 = 14 into the row.
    EXPECT_EQ(d.base.row(7)[12 * 3 + 2], 100 + 14);
    // Block 3 covers x 8..12, y 8..9 only.
    EXPECT_EQ(d.base.row(9)[12 * 3], 200);
    EXPECT_EQ(test::maxDifference(d.base, before, 0, 0, 8, 10), 0);

    // A map of another size does nothing; fewer blocks than bits stops at the last.
    const Pixmap restored = d.base;
    // The map's length must match the picture's block map (one byte for four blocks); otherwise
    // nothing is restored.
    data.BitmapLength = 2;
    d.img->RestoreStoredBlocks(data);
    EXPECT_EQ(d.base.Pixels, restored.Pixels);
    data.BitmapLength = 1;
    // All four bits are set but only one stored block remains. Block 0 takes it, and the later
    // blocks keep their pixels.
    data.Bitmap = { 0b1111'0000 };
    data.BlockPixels.resize(kStoredBlockBytes);
    d.img->RestoreStoredBlocks(data);
    EXPECT_EQ(d.base.row(0)[0], 100);
    EXPECT_EQ(d.base.row(9)[12 * 3], 200); // untouched: no stored block left for it
}

TEST(EditImage, PreviewLookupAndCommitDisplay)
{
    Doc d(gradientPicture(7, 3));
    const Pixmap original = d.base;
    uint8_t invert[256];
    for (int i = 0; i < 256; ++i)
        invert[i] = uint8_t(255 - i);
    // The lookup changes only the display until CommitDisplay writes the display back into the
    // current layer, here the base.
    d.img->PreviewLookup(invert);
    // Shown pixel (2, 1), byte 0, is byte 2 * 3 = 6 of row 1.
    EXPECT_EQ(d.shown(2, 1)[0], 255 - original.row(1)[6]);
    EXPECT_EQ(d.base.Pixels, original.Pixels); // only shown so far
    d.img->CommitDisplay();
    for (size_t i = 0; i < original.Pixels.size(); ++i)
        ASSERT_EQ(d.base.Pixels[i], 255 - original.Pixels[i]);
}

TEST(UndoStack, RestoresTheSnapshotRectangleOfItsTarget)
{
    Doc d(gradientPicture(16, 12));
    const Pixmap original = d.base;
    UndoStack undo;
    // PopUndo on an empty stack does nothing and returns false.
    EXPECT_FALSE(undo.PopUndo(*d.img)); // empty: nothing

    d.img->TakeSnapshot();
    for (int y = 2; y < 6; ++y)
        for (int x = 3; x < 9; ++x)
            d.base.row(y)[x * 3] = 0;
    undo.PushUndo(*d.img, { 3, 2, 9, 6 });
    // A rectangle with zero width holds no pixels, so no record is pushed.
    undo.PushUndo(*d.img, { 4, 4, 4, 9 }); // no pixels: no record
    EXPECT_EQ(undo.size(), 1u);

    ASSERT_EQ(d.img->AddLayer(), 0);
    d.img->SelectLayer(1);
    d.img->TakeSnapshot();
    d.img->Slots[0]->Pixels[0] = 99;
    undo.PushUndo(*d.img, { 0, 0, 1, 1 });
    EXPECT_EQ(undo.size(), 2u);

    // Records come back newest first. Each one is restored into the layer it was taken from, with
    // WorkRect set to its rectangle.
    EXPECT_TRUE(undo.PopUndo(*d.img));
    EXPECT_EQ(d.img->WorkRect, (Rect { 0, 0, 1, 1 }));
    EXPECT_EQ(d.img->Slots[0]->Pixels[0], original.Pixels[0]);
    EXPECT_TRUE(undo.PopUndo(*d.img));
    EXPECT_EQ(d.img->WorkRect, (Rect { 3, 2, 9, 6 }));
    EXPECT_EQ(d.base.Pixels, original.Pixels);
}

TEST(UndoStack, DropLayerUndoKeepsTheOthersInOrder)
{
    Doc d(gradientPicture(8, 8));
    ASSERT_EQ(d.img->AddLayer(), 0);
    UndoStack undo;
    d.img->TakeSnapshot();
    undo.PushUndo(*d.img, { 0, 0, 1, 1 }); // base
    d.img->SelectLayer(1);
    d.img->TakeSnapshot();
    undo.PushUndo(*d.img, { 0, 0, 2, 2 }); // layer
    d.img->SelectLayer(0);
    d.img->TakeSnapshot();
    undo.PushUndo(*d.img, { 0, 0, 3, 3 }); // base
    auto removed = d.img->DeleteLayer(1);
    // Dropping the deleted layer's records leaves the two base records in their pushed order.
    undo.DropLayerUndo(removed.get());
    ASSERT_EQ(undo.size(), 2u);
    undo.PopUndo(*d.img);
    EXPECT_EQ(d.img->WorkRect, (Rect { 0, 0, 3, 3 }));
    undo.PopUndo(*d.img);
    EXPECT_EQ(d.img->WorkRect, (Rect { 0, 0, 1, 1 }));
}

TEST(UndoStack, StepsReusingTheBytesOfAnUndoneStepRestoreExactly)
{
    // Over a megabyte a step: its bytes come from mapped pages.
    Doc d(gradientPicture(800, 600));
    const Pixmap original = d.base;
    UndoStack undo;
    auto scribble = [&](const Rect &r, uint8_t v) {
        d.img->TakeSnapshot();
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                d.base.row(y)[x * 3 + 1] = v;
        undo.PushUndo(*d.img, r);
    };
    scribble({ 0, 0, 800, 600 }, 1);
    EXPECT_TRUE(undo.PopUndo(*d.img));
    EXPECT_EQ(d.base.Pixels, original.Pixels);
    // The next, smaller steps take the undone step's bytes; a stack of them still unwinds.
    scribble({ 10, 20, 700, 500 }, 2);
    scribble({ 5, 5, 50, 40 }, 3);
    EXPECT_TRUE(undo.PopUndo(*d.img));
    EXPECT_TRUE(undo.PopUndo(*d.img));
    EXPECT_EQ(d.base.Pixels, original.Pixels);
}

} // namespace
} // namespace korimo
