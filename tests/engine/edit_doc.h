// A document over a picture made in memory with a display surface attached, for the tests
// of the edits that work on the current layer (filters, brush, transforms, pasted objects).
#pragma once

#include "engine/display_buffer.h"
#include "engine/edit_image.h"

#include <array>
#include <memory>

namespace korimo::test {

using Pixel = std::array<uint8_t, 3>;

struct EditDoc
{
    Pixmap base;
    DisplayBuffer display;
    std::unique_ptr<EditImage> img;

    explicit EditDoc(Pixmap picture)
        : base(std::move(picture))
    {
        display.allocate(base.Width, base.Height);
        img = EditImage::CreateEditImage(
            base.Width, base.Height, display.bits(), base.Pixels.data());
        img->RefreshAll();
    }

    // The current layer's pixel.
    Pixel at(int32_t x, int32_t y) const
    {
        const uint8_t *p = img->currentPixels() + img->pixelOffset(x, y);
        return { p[0], p[1], p[2] };
    }
    Pixel shown(int32_t x, int32_t y) const
    {
        const uint8_t *p = display.pictureRow(y) + size_t(x) * 3;
        return { p[0], p[1], p[2] };
    }
    // Adds a layer, marks region on it and makes it current (single-layer view).
    void selectNewLayer(const Rect &region)
    {
        img->AddLayer();
        const int position = img->layerCount();
        img->SelectLayer(position);
        img->WorkRect = region;
        img->SetRegionRect(false);
    }
    // Sets WorkRect, takes the Snapshot and runs an edit, as the edit panel does.
    template <typename Edit> void run(const Rect &rect, Edit edit)
    {
        img->WorkRect = rect;
        img->TakeSnapshot();
        edit(*img);
    }
};

inline Pixel pixelOf(const Pixmap &p, int32_t x, int32_t y)
{
    const uint8_t *q = p.row(y) + size_t(x) * 3;
    return { q[0], q[1], q[2] };
}

} // namespace korimo::test
