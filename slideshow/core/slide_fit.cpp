/*
 * Layout arithmetic for slides: FitSlide decides whether and by what whole percentage a picture is
 * scaled and where it sits; DecodeEighths picks libjpeg's decode scale for the size FitSlide
 * chose.
 */
#include "slideshow/core/slide_fit.h"

#include <algorithm>

namespace korimo {

SlidePlacement FitSlide(int32_t imageWidth, int32_t imageHeight, int32_t bufferWidth,
    int32_t bufferHeight, TStrechType type)
{
    SlidePlacement p;
    if (imageWidth <= 0 || imageHeight <= 0)
        return p;
    const bool tooBig = imageWidth > bufferWidth || imageHeight > bufferHeight;
    if (type == stAllway || (type == stIfBig && tooBig)) {
        // 4000×3000 in 800×600 gives min(20, 20) = 20 %, so 800×600 at (0, 0); with stAllway a
        // 400×300 picture grows to 200 %.
        const int64_t e = std::min(
            int64_t(bufferWidth) * 100 / imageWidth, int64_t(bufferHeight) * 100 / imageHeight);
        // A picture over a hundred times longer than the window would get no pixels at
        // all; it keeps a line of one.
        p.Width = int32_t(std::max<int64_t>(1, int64_t(imageWidth) * e / 100));
        p.Height = int32_t(std::max<int64_t>(1, int64_t(imageHeight) * e / 100));
        p.X = (bufferWidth - p.Width) / 2;
        p.Y = (bufferHeight - p.Height) / 2;
        p.Scaled = true;
        return p;
    }
    p.Width = imageWidth;
    p.Height = imageHeight;
    p.X = std::max(0, (bufferWidth - imageWidth) / 2);
    p.Y = std::max(0, (bufferHeight - imageHeight) / 2);
    return p;
}

SlidePoint FileNamePosition(
    int32_t clientWidth, int32_t clientHeight, int32_t textWidth, int32_t textHeight)
{
    return { clientWidth - textWidth - 4, clientHeight - textHeight - 2 };
}

int DecodeEighths(int32_t imageWidth, int32_t imageHeight, int32_t drawnWidth, int32_t drawnHeight)
{
    for (int m = 1; m < 8; ++m) {
        // libjpeg rounds the scaled size up.
        const int64_t w = (int64_t(imageWidth) * m + 7) / 8;
        const int64_t h = (int64_t(imageHeight) * m + 7) / 8;
        // 6000×4000 drawn at 800×533: M = 1 gives 750×500, too small; M = 2 gives 1500×1000, so 2.
        // No fit below 8, as when a picture is enlarged, means full size.
        if (w >= drawnWidth && h >= drawnHeight)
            return m;
    }
    return 8;
}

} // namespace korimo
