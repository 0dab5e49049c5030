/*
 * Saves a picture through the same edit-image and JPEG-unit path the program uses, after
 * XOR-inverting the colour bytes of every pixel inside the option rectangles. A second layer must
 * be added first; if it cannot be, the save is reported as out of memory.
 */
#include "tests/support/protected_pictures.h"

#include "engine/display_buffer.h"
#include "engine/edit_image.h"
#include "jpegio/jpeg_unit.h"

namespace korimo::test {

SaveResult protect(const Pixmap &picture, const ProtectOptions &o, const std::string &path)
{
    // Works on a copy, so the caller's picture is left unchanged.
    Pixmap base = picture;
    DisplayBuffer display;
    display.allocate(base.Width, base.Height);
    auto img = EditImage::CreateEditImage(base.Width, base.Height, display.bits(),
                                          base.Pixels.data());
    if (!img || img->AddLayer() != 0)
        return kSaveOutOfMemory;
    img->SelectLayer(1);
    // Each rectangle is added to the region on layer 1 before any pixel is touched.
    for (const Rect &r : o.rects) {
        img->WorkRect = r;
        img->SetRegionRect(false);
    }
    for (int32_t y = 0; y < base.Height; ++y)
        for (int32_t x = 0; x < base.Width; ++x)
            if (img->IsInRegion(x, y))
                for (int c = 0; c < 3; ++c)
                    img->Slots[0]->Pixels[img->pixelOffset(x, y) + size_t(c)] ^= 0xFF;
    img->SelectLayer(0);
    // Both layers are made visible and refreshed before PrepareSave and the JPEG unit save.
    img->SetVisibleBits(0b11);
    img->RefreshAll();
    img->PrepareSave();
    TJpegUnit unit;
    unit.Key = o.key;
    unit.StoreKey = o.storeKey;
    unit.Quality = o.quality;
    return unit.SaveImage(path, *img);
}

} // namespace korimo::test
