// The picture a thumbnail is made from: a path in, a reduced picture out. JPEG files are
// scaled by libjpeg while they are decoded; bitmaps are read whole, within a size limit.
// The step is a plain function so that a thumbnail cache can be put in front of it.
#pragma once

#include "browser/core/file_types.h"
#include "engine/pixmap.h"
#include "jpegio/thumbnail_jpeg.h"

#include <atomic>
#include <functional>
#include <string>

namespace korimo {

struct ThumbnailSourceRequest
{
    std::string Path;
    TFileExtType Kind = ftOTHER; // as the browser sees the file: JPEG and bitmap are read
    int JpegScale = 8; // denominator of libjpeg's scale: 1, 2, 4 or 8
    bool BestSpeed = true; // libjpeg's fastest mode rather than its best quality
    const std::atomic<bool> *Cancel = nullptr;
    // Where given, receives the picture's own size (a thumbnail cache records it).
    PictureSize *FullSize = nullptr;
};

// Bitmaps with more pixels than this show the caution icon instead of a thumbnail.
constexpr int64_t kThumbnailBitmapPixels = int64_t(16) << 20;

using ThumbnailSource = std::function<bool(const ThumbnailSourceRequest &, Pixmap &)>;

// False (out empty) for kinds that have no picture, and for files that cannot be read.
bool readThumbnailSource(const ThumbnailSourceRequest &request, Pixmap &out);

} // namespace korimo
