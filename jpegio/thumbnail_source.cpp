#include "jpegio/thumbnail_source.h"

#include "jpegio/bitmap_reader.h"
#include "jpegio/thumbnail_jpeg.h"

#include <mutex>
#include <optional>
#include <sys/stat.h>

namespace korimo {

namespace {

// Above this many pixels a bitmap is read by one thread at a time, so that the pool's
// threads together never hold more than one large picture.
constexpr int64_t kLargeBitmapPixels = int64_t(4) << 20;

std::mutex g_largeBitmap;

bool readBitmapThumbnail(const std::string &path, Pixmap &out)
{
    struct stat st;
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) // opening a pipe would block
        return false;
    DecodedImage header;
    if (readBitmapInfo(path, header) != ReadFailure::None)
        return false;
    const int64_t pixels = int64_t(header.Width) * header.Height;
    if (pixels <= 0 || pixels > kThumbnailBitmapPixels)
        return false;
    std::optional<std::lock_guard<std::mutex>> oneAtATime;
    if (pixels > kLargeBitmapPixels)
        oneAtATime.emplace(g_largeBitmap);
    DecodedImage image;
    if (loadBitmapFile(path, image) != 0)
        return false;
    out = std::move(image.Pixels);
    return true;
}

} // namespace

bool readThumbnailSource(const ThumbnailSourceRequest &request, Pixmap &out)
{
    out = Pixmap();
    switch (request.Kind) {
    case ftJPEG: {
        ThumbnailDecodeLimits limits;
        limits.Cancel = request.Cancel;
        limits.BestSpeed = request.BestSpeed;
        return readJpegThumbnail(request.Path, request.JpegScale, out, limits, request.FullSize)
            == 0;
    }
    case ftBMP:
        if (!readBitmapThumbnail(request.Path, out))
            return false;
        if (request.FullSize)
            *request.FullSize = { out.Width, out.Height };
        return true;
    default:
        return false;
    }
}

} // namespace korimo
