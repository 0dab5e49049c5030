// Small helpers shared by the per-pixel edits (filters, brush): the region test of one
// row, the clamp to a byte, and the cut of WorkRect to the picture.
#pragma once

#include "engine/edit_image.h"

#include <algorithm>

namespace korimo {

// Region bits of one picture row of the current layer. On the base layer every pixel
// is inside the region.
class RegionRow
{
public:
    RegionRow(const EditImage &img, int32_t y)
        : m_bits(img.CurrentLayer
                ? img.CurrentLayer->RegionMask.data() + size_t(y) * size_t(img.MaskRowBytes)
                : nullptr)
    {
    }
    bool contains(int32_t x) const { return !m_bits || (m_bits[x >> 3] & (0x80 >> (x & 7))); }

private:
    const uint8_t *m_bits;
};

inline uint8_t clampByte(int v)
{
    return uint8_t(std::clamp(v, 0, 255));
}

// Calls edit(x, y, pixel) for each pixel of area (inside the picture) that is inside the
// region, row by row from the top and left to right, pixel pointing into the current layer.
template <typename Edit> void forEachRegionPixel(EditImage &img, const Rect &area, Edit edit)
{
    uint8_t *pixels = img.currentPixels();
    for (int32_t y = area.top; y < area.bottom; ++y) {
        const RegionRow region(img, y);
        uint8_t *out = pixels + img.pixelOffset(area.left, y);
        for (int32_t x = area.left; x < area.right; ++x, out += 3)
            if (region.contains(x))
                edit(x, y, out);
    }
}

// Cuts WorkRect to the picture and returns it; an edit outside the picture changes nothing.
inline Rect clipWorkRect(EditImage &img)
{
    img.WorkRect = img.WorkRect.intersected(img.pictureRect());
    return img.WorkRect;
}

} // namespace korimo
