// Masks that recolour pixels in place or mirror the rectangle.
#include "engine/mask_support.h"
#include "engine/masks.h"

#include <algorithm>

namespace korimo {

void InvertColours(EditImage &img)
{
    Rect r;
    if (!masks::clipWorkRect(img, r))
        return;
    masks::forEachRegionSpan(img, r, [](uint8_t *p, int32_t count) {
        // Inverting a byte twice gives it back, which makes this mask its own inverse.
        for (uint8_t *end = p + size_t(count) * 3; p < end; ++p)
            *p = uint8_t(~*p);
    });
}

void RotateChannels(EditImage &img)
{
    Rect r;
    if (!masks::clipWorkRect(img, r))
        return;
    masks::forEachRegionSpan(img, r, [](uint8_t *p, int32_t count) {
        // Each call moves the three bytes one place around, so three calls give every pixel back.
        for (uint8_t *end = p + size_t(count) * 3; p < end; p += 3) {
            const uint8_t blue = p[0];
            p[0] = p[1];
            p[1] = p[2];
            p[2] = blue;
        }
    });
}

void FlipRectHorizontal(EditImage &img)
{
    Rect r;
    if (!masks::clipWorkRect(img, r))
        return;
    uint8_t *pixels = img.currentPixels();
    for (int32_t y = r.top; y < r.bottom; ++y) {
        uint8_t *first = pixels + img.pixelOffset(r.left, y);
        uint8_t *last = pixels + img.pixelOffset(r.right - 1, y);
        // The pointers meet in the middle; an odd width leaves the centre pixel in place.
        for (; first < last; first += 3, last -= 3)
            masks::swapPixels(first, last);
    }
    // The swaps ignored the region, so this has to follow them to put back what lies outside it.
    img.RestoreOutsideRegion();
}

void FlipRectVertical(EditImage &img)
{
    Rect r;
    if (!masks::clipWorkRect(img, r))
        return;
    uint8_t *pixels = img.currentPixels();
    const size_t bytes = size_t(r.width()) * 3;
    // Rows pair from the outside in and stop at the middle; an odd height leaves the middle row
    // where it is.
    for (int32_t top = r.top, bottom = r.bottom - 1; top < bottom; ++top, --bottom) {
        uint8_t *upper = pixels + img.pixelOffset(r.left, top);
        std::swap_ranges(upper, upper + bytes, pixels + img.pixelOffset(r.left, bottom));
    }
    img.RestoreOutsideRegion();
}

} // namespace korimo
