#include "engine/pixmap.h"

#include <new>

namespace korimo {

bool isSupportedPictureSize(int64_t width, int64_t height)
{
    return width > 0 && height > 0 && width <= kMaxPictureSide && height <= kMaxPictureSide
            && width * height <= kMaxPicturePixels;
}

bool allocatePixmap(Pixmap &pixmap, int32_t width, int32_t height)
{
    pixmap = Pixmap();
    if (!isSupportedPictureSize(width, height))
        return false;
    try {
        pixmap.Pixels.assign(size_t(width) * size_t(height) * 3, 0);
    } catch (const std::bad_alloc &) {
        return false;
    }
    pixmap.Width = width;
    pixmap.Height = height;
    return true;
}

} // namespace korimo
