/*
 * Makes, turns and mirrors the floating paste object and lays it over the current layer.
 * PlaceObject first copies the Snapshot back over the last placement, then writes the object's
 * visible part, so a drag is a chain of calls, each given the previous result in WorkRect.
 * CopyDisplayRect fills a new object from the display rows.
 */
#include "engine/paste_object.h"

#include "engine/pixel_turns.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace korimo {

std::unique_ptr<PasteObject> CreateObject(int32_t width, int32_t height)
{
    // Allocation failures, whether for the object itself or for its pixels, become a null result
    // rather than an exception.
    try {
        auto object = std::make_unique<PasteObject>();
        if (!allocatePixmap(*object, width, height))
            return nullptr;
        return object;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

Rect ObjectRect(const PasteObject *object)
{
    if (!object)
        return Rect();
    // An object dragged far off the picture must not wrap around to the other side.
    auto edge = [](int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
    return { object->X, object->Y, edge(int64_t(object->X) + object->Width),
        edge(int64_t(object->Y) + object->Height) };
}

bool RotateObject(std::unique_ptr<PasteObject> &object, int direction)
{
    if (!object || (direction != 0 && direction != 1))
        return false;
    // Width and height swap; the old object stays untouched until the turned one exists, so a
    // failure leaves it as it was.
    std::unique_ptr<PasteObject> turned = CreateObject(object->Height, object->Width);
    if (!turned)
        return false;
    turnPixels(
        object->Pixels.data(), object->Width, object->Height, turned->Pixels.data(), direction);
    turned->X = object->X;
    turned->Y = object->Y;
    object = std::move(turned);
    return true;
}

void MirrorObject(PasteObject &object)
{
    mirrorPixels(object.Pixels.data(), object.Width, object.Height);
}

void FlipObject(PasteObject &object)
{
    flipPixels(object.Pixels.data(), object.Width, object.Height);
}

Rect PlaceObject(EditImage &img, const PasteObject *object)
{
    // Cut on all four sides: the last placement was inside the picture, and a rectangle
    // reaching before its origin would copy from outside the buffers.
    Rect restored = img.WorkRect.intersected(img.pictureRect());
    if (restored.isEmpty())
        restored = Rect();
    uint8_t *layer = img.currentPixels();
    const size_t restoredBytes = size_t(restored.width()) * 3;
    for (int32_t y = restored.top; y < restored.bottom; ++y) {
        const size_t o = img.pixelOffset(restored.left, y);
        std::memcpy(layer + o, img.Snapshot.data() + o, restoredBytes);
    }

    Rect placed = ObjectRect(object).intersected(img.pictureRect());
    if (placed.isEmpty())
        placed = Rect();
    const size_t placedBytes = size_t(placed.width()) * 3;
    // Without an object, ObjectRect is empty, so this loop never touches it. The source column is
    // placed.left - object->X: an object at X = -5 placed from column 0 is read from its column 5.
    for (int32_t y = placed.top; y < placed.bottom; ++y)
        std::memcpy(layer + img.pixelOffset(placed.left, y),
            object->row(y - object->Y) + size_t(placed.left - object->X) * 3, placedBytes);
    // Covers both where the object was and where it is now, so the recomposition clears the old
    // spot too.
    img.WorkRect = placed.united(restored);
    img.RefreshRect();
    return placed;
}

std::unique_ptr<PasteObject> CopyDisplayRect(const EditImage &img)
{
    const Rect area = img.WorkRect.intersected(img.pictureRect());
    if (!img.DisplayPixels || area.isEmpty())
        return nullptr;
    std::unique_ptr<PasteObject> object = CreateObject(area.width(), area.height());
    if (!object)
        return nullptr;
    for (int32_t r = 0; r < area.height(); ++r)
        std::memcpy(object->row(r), img.displayRow(area.top + r) + size_t(area.left) * 3,
            object->rowStride());
    return object;
}

} // namespace korimo
