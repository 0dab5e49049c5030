// The pasted object: placing it from the Snapshot, cut to the picture, moving and
// cancelling it, turning and mirroring it, and copying a displayed rectangle.
#include "engine/paste_object.h"
#include "tests/engine/edit_doc.h"
#include "tests/support/test_pictures.h"

#include <gtest/gtest.h>

namespace korimo {
namespace {

using test::EditDoc;
using test::Pixel;
using test::pixelOf;

// An object whose pixels are all different from the test pictures' (blue 1..).
std::unique_ptr<PasteObject> numberedObject(int32_t width, int32_t height)
{
    auto object = CreateObject(width, height);
    // The loop is skipped when CreateObject returns null, so null is passed on. Pixel n gets blue
    // 1 + n with green and red 7: in a 4-wide object, (1, 2) is pixel 9 and gets blue 10.
    for (size_t i = 0; object && i < object->Pixels.size(); i += 3) {
        object->Pixels[i] = uint8_t(1 + i / 3);
        object->Pixels[i + 1] = 7;
        object->Pixels[i + 2] = 7;
    }
    return object;
}

// Collects byte 0 of each pixel, the number numberedObject wrote, so a test can follow where
// pixels move.
std::vector<uint8_t> blues(const Pixmap &p)
{
    std::vector<uint8_t> out;
    for (size_t i = 0; i < p.Pixels.size(); i += 3)
        out.push_back(p.Pixels[i]);
    return out;
}

TEST(PasteObject, CreatedAtTheOriginAndRefusedWithoutPixels)
{
    const auto object = CreateObject(3, 2);
    ASSERT_TRUE(object);
    EXPECT_EQ(ObjectRect(object.get()), (Rect { 0, 0, 3, 2 }));
    // A zero or negative size gives no object, and the rectangle of a null object is empty.
    EXPECT_FALSE(CreateObject(0, 2));
    EXPECT_FALSE(CreateObject(3, -1));
    EXPECT_EQ(ObjectRect(nullptr), Rect());
}

TEST(PlaceObject, OverTheRightEdgeWritesTheInsideAndMovingBackRestoresIt)
{
    const Pixmap original = test::gradientPicture(10, 6);
    EditDoc doc(original);
    auto object = numberedObject(4, 3);
    doc.img->TakeSnapshot(); // once, when the paste begins
    object->X = 8;
    object->Y = 1;
    // An empty WorkRect stands for no earlier placement, so after the call WorkRect equals the
    // placed rectangle.
    doc.img->WorkRect = {};
    Rect placed = PlaceObject(*doc.img, object.get());
    // The 4 × 3 object at (8, 1) is cut at the picture's right edge, x = 10, which leaves two of
    // its columns.
    EXPECT_EQ(placed, (Rect { 8, 1, 10, 4 }));
    EXPECT_EQ(doc.img->WorkRect, placed);
    EXPECT_EQ(doc.at(9, 3), (Pixel { 10, 7, 7 })); // object (1, 2)
    EXPECT_EQ(doc.shown(9, 3), (Pixel { 10, 7, 7 }));
    EXPECT_EQ(doc.at(7, 1), pixelOf(original, 7, 1));

    object->X = 2;
    // WorkRect holds the previous placement before the call and afterwards spans the old and new
    // ones, {2, 1, 10, 4}. Pixels the object left, such as (9, 3), show the original again, both
    // in the layer and on the display.
    doc.img->WorkRect = placed;
    placed = PlaceObject(*doc.img, object.get());
    EXPECT_EQ(placed, (Rect { 2, 1, 6, 4 }));
    EXPECT_EQ(doc.img->WorkRect, (Rect { 2, 1, 10, 4 }));
    EXPECT_EQ(doc.at(9, 3), pixelOf(original, 9, 3));
    EXPECT_EQ(doc.shown(9, 3), pixelOf(original, 9, 3));
    EXPECT_EQ(doc.at(5, 3), (Pixel { 12, 7, 7 }));

    // Cancelling puts the layer back exactly.
    doc.img->WorkRect = placed;
    // A null object gives an empty rectangle, and the base picture's bytes match the original
    // again.
    EXPECT_EQ(PlaceObject(*doc.img, nullptr), Rect());
    EXPECT_EQ(doc.base.Pixels, original.Pixels);
}

TEST(PlaceObject, WritesWholeRegardlessOfTheRegionAndOnlyInsideThePicture)
{
    const Pixmap original = test::gradientPicture(10, 6);
    const struct
    {
        int32_t x, y;
        Rect placed;
    } cases[] = {
        { -2, -1, { 0, 0, 2, 2 } }, // before the origin: the object's lower right part
        { 12, 0, {} }, // wholly outside
    };
    for (const auto &c : cases) {
        EditDoc doc(original);
        doc.selectNewLayer({}); // an empty region
        auto object = numberedObject(4, 3);
        object->X = c.x;
        object->Y = c.y;
        doc.img->TakeSnapshot();
        doc.img->WorkRect = {};
        // At (−2, −1) only object columns 2..3 and rows 1..2 fall inside the picture, and they are
        // drawn at {0, 0, 2, 2} even though the layer's region is empty. At x = 12 nothing falls
        // inside the 10-wide picture.
        EXPECT_EQ(PlaceObject(*doc.img, object.get()), c.placed);
        if (!c.placed.isEmpty()) {
            EXPECT_EQ(doc.at(0, 0), (Pixel { 7, 7, 7 })); // object (2, 1)
            EXPECT_EQ(doc.at(1, 1), (Pixel { 12, 7, 7 })); // object (3, 2)
        }
        EXPECT_EQ(doc.base.Pixels, original.Pixels);
    }
}

TEST(PasteObject, TurnsMirrorsAndFlipsItsPixels)
{
    auto object = numberedObject(3, 2); // blues 1 2 3 / 4 5 6
    object->X = -5;
    object->Y = 9;
    // Turning with 0 gives a 2 × 3 object whose rows read 4 1 / 5 2 / 6 3, a quarter turn
    // clockwise. X and Y stay the same, so the rectangle still starts at (−5, 9).
    ASSERT_TRUE(RotateObject(object, 0));
    EXPECT_EQ(object->Width, 2);
    EXPECT_EQ(object->Height, 3);
    EXPECT_EQ(ObjectRect(object.get()), (Rect { -5, 9, -3, 12 }));
    EXPECT_EQ(blues(*object), (std::vector<uint8_t> { 4, 1, 5, 2, 6, 3 }));
    // Turning with 1 undoes the turn. A value of 5 is refused and the width stays 3.
    ASSERT_TRUE(RotateObject(object, 1));
    EXPECT_EQ(blues(*object), (std::vector<uint8_t> { 1, 2, 3, 4, 5, 6 }));
    EXPECT_FALSE(RotateObject(object, 5));
    EXPECT_EQ(object->Width, 3);

    // Mirroring reverses each row, and flipping reverses the order of the rows.
    MirrorObject(*object);
    EXPECT_EQ(blues(*object), (std::vector<uint8_t> { 3, 2, 1, 6, 5, 4 }));
    FlipObject(*object);
    EXPECT_EQ(blues(*object), (std::vector<uint8_t> { 6, 5, 4, 3, 2, 1 }));
    // FreeObject also empties the pointer it is given.
    FreeObject(object);
    EXPECT_FALSE(object);
}

TEST(CopyDisplayRect, CopiesWhatTheDisplayShowsCutToThePicture)
{
    const Pixmap original = test::gradientPicture(12, 10);
    EditDoc doc(original);
    doc.selectNewLayer({ 0, 0, 3, 10 }); // single-layer view: outside the region tinted
    doc.img->WorkRect = { 2, 7, 20, 20 };
    const auto object = CopyDisplayRect(*doc.img);
    ASSERT_TRUE(object);
    // WorkRect is cut to the picture, so the copy is 10 × 3 from (2, 7), and the object is placed
    // at the origin.
    EXPECT_EQ(ObjectRect(object.get()), (Rect { 0, 0, 10, 3 }));
    for (int32_t y = 0; y < 3; ++y)
        for (int32_t x = 0; x < 10; ++x)
            EXPECT_EQ(pixelOf(*object, x, y), doc.shown(2 + x, 7 + y));
    // Column 2 lies inside the region and shows the original pixel. Column 3 lies outside and is
    // shown tinted, and the copy holds the tinted pixel.
    EXPECT_EQ(pixelOf(*object, 0, 0), pixelOf(original, 2, 7));
    EXPECT_NE(pixelOf(*object, 1, 0), pixelOf(original, 3, 7));

    doc.img->WorkRect = { 12, 0, 14, 5 };
    // A rectangle starting at the picture's right edge holds no pixel, and without display pixels
    // there is nothing to copy; both cases give no object.
    EXPECT_FALSE(CopyDisplayRect(*doc.img));
    doc.img->DisplayPixels = nullptr;
    doc.img->WorkRect = { 0, 0, 2, 2 };
    EXPECT_FALSE(CopyDisplayRect(*doc.img));
}

} // namespace
} // namespace korimo
