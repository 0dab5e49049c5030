#include "engine/transforms.h"

#include "engine/pixel_turns.h"

#include <cstring>

namespace korimo {

namespace {

bool ownsBase(const EditImage &img, const Pixmap &base)
{
    return base.Pixels.data() == img.BasePixels && base.Width == img.Width
        && base.Height == img.Height;
}

} // namespace

bool RotatePicture(EditImage &img, Pixmap &base, int direction)
{
    if ((direction != 0 && direction != 1) || !ownsBase(img, base))
        return false;
    turnPixels(img.BasePixels, img.Width, img.Height, img.Snapshot.data(), direction);
    std::memcpy(img.BasePixels, img.Snapshot.data(), size_t(img.PixelBytes));
    // The block map and pixel byte counts are the same for the turned size.
    img.setPictureSize(img.Height, img.Width);
    base.Width = img.Width;
    base.Height = img.Height;
    img.DiscardLayers();
    img.DisplayPixels = nullptr;
    img.WorkRect = img.pictureRect();
    return true;
}

bool MirrorPicture(EditImage &img)
{
    mirrorPixels(img.BasePixels, img.Width, img.Height);
    img.DiscardLayers();
    img.RefreshAll();
    return true;
}

bool FlipPicture(EditImage &img)
{
    flipPixels(img.BasePixels, img.Width, img.Height);
    img.DiscardLayers();
    img.RefreshAll();
    return true;
}

bool TrimPicture(EditImage &img, Pixmap &base, const Rect &rect)
{
    // A band reaching past the picture keeps only the part inside it; reading the rest
    // would run outside the base buffer.
    const Rect keep = rect.intersected(img.pictureRect());
    const int32_t w = keep.width();
    const int32_t h = keep.height();
    if (w <= 7 || h <= 7 || !ownsBase(img, base))
        return false;
    // Each destination row lies at or before its source, so packing forward is safe;
    // only a row overlapping its own source needs memmove.
    const size_t rowBytes = size_t(w) * 3;
    for (int32_t r = 0; r < h; ++r)
        std::memmove(img.BasePixels + size_t(r) * rowBytes,
            img.BasePixels + img.pixelOffset(keep.left, keep.top + r), rowBytes);
    img.setPictureSize(w, h);
    // Shrinking never reallocates, so neither the base nor these can fail or move.
    base.Pixels.resize(size_t(img.PixelBytes));
    base.Width = w;
    base.Height = h;
    img.Snapshot.resize(size_t(img.PixelBytes));
    img.BlockMap.assign(size_t(img.BlockMapBytes), 0);
    img.DiscardLayers();
    img.DisplayPixels = nullptr;
    img.WorkRect = img.pictureRect();
    return true;
}

} // namespace korimo
