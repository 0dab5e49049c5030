// Mosaic with a fixed cell size, and the variable mosaic whose cells grow toward the
// middle of the rectangle.
#include "engine/filters.h"
#include "engine/pixel_loops.h"

namespace korimo {

namespace {

// Paints one cell with the mean of its top-left pixel and its middle pixel. Cells are cut
// at the rectangle's right and bottom, but the middle pixel is not: it may lie beyond the
// rectangle. Where it would lie beyond the picture, the picture's last column or row is
// sampled instead, the pixel nearest to where the cell's middle would be.
void MosaicCell(EditImage &img, const Rect &area, int32_t x0, int32_t y0, int32_t cw, int32_t ch)
{
    const uint8_t *pixels = img.currentPixels();
    const uint8_t *p = pixels + img.pixelOffset(x0, y0);
    const uint8_t *q = pixels
        + img.pixelOffset(
            std::min(x0 + cw / 2, img.Width - 1), std::min(y0 + ch / 2, img.Height - 1));
    const uint8_t colour[3]
        = { uint8_t((p[0] + q[0]) / 2), uint8_t((p[1] + q[1]) / 2), uint8_t((p[2] + q[2]) / 2) };
    const Rect cell { x0, y0, std::min(x0 + cw, area.right), std::min(y0 + ch, area.bottom) };
    forEachRegionPixel(img, cell, [&colour](int32_t, int32_t, uint8_t *out) {
        out[0] = colour[0];
        out[1] = colour[1];
        out[2] = colour[2];
    });
}

// 24 at the centre falling to 8 where offset² reaches scale; 64-bit because an offset
// across a large picture squared and times 16 overflows 32 bits.
int32_t variableCellSize(int64_t offset, int64_t scale)
{
    return int32_t(std::clamp<int64_t>(24 - 16 * offset * offset / scale, 8, 24));
}

} // namespace

void Mosaic(EditImage &img, int32_t n)
{
    const Rect area = clipWorkRect(img);
    if (n < 1 || area.isEmpty())
        return;
    // Stepping at most to the edge keeps a huge n from overflowing the position.
    for (int32_t y0 = area.top; y0 < area.bottom; y0 += std::min(n, area.bottom - y0))
        for (int32_t x0 = area.left; x0 < area.right; x0 += std::min(n, area.right - x0))
            MosaicCell(img, area, x0, y0, n, n);
}

void VariableMosaic(EditImage &img)
{
    const Rect area = clipWorkRect(img);
    if (area.isEmpty())
        return;
    const int32_t cx = (area.left + area.right - 24) / 2;
    const int32_t cy = (area.top + area.bottom - 24) / 2;
    const int64_t dx = std::max(cx - area.left, 1);
    const int64_t dy = std::max(cy - area.top, 1);
    int32_t ch = 0;
    for (int32_t y = area.top; y < area.bottom; y += ch) {
        ch = variableCellSize(y - cy, dy * dy);
        int32_t cw = 0;
        for (int32_t x = area.left; x < area.right; x += cw) {
            cw = variableCellSize(x - cx, dx * dx);
            MosaicCell(img, area, x, y, cw, ch);
        }
    }
}

} // namespace korimo
