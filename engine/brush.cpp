// Brush settings, brush stamps and the region brush.
#include "engine/brush.h"
#include "engine/pixel_loops.h"

#include <algorithm>
#include <cmath>
#include <new>

namespace korimo {

namespace {

// Floor of the square root. The double result is corrected both ways, so a rounding error in sqrt
// cannot be off by one: s = 8 gives 2, since 3 * 3 > 8.
int integerSqrt(int s)
{
    int v = int(std::sqrt(double(s)));
    while (v * v > s)
        --v;
    while ((v + 1) * (v + 1) <= s)
        ++v;
    return v;
}

// The distance index of stamp row (or column) j: the two middle rows both have 0, so the
// disc is symmetric about the line between pixels r - 1 and r.
int32_t distanceIndex(int32_t j, int32_t r)
{
    // With r = 3 (diameter 6), rows 0..5 give 2, 1, 0, 0, 1, 2.
    return j >= r ? j - r : r - 1 - j;
}

// The part of a stamp's square that lies inside the picture, as stamp rows and columns
// [first, end). A stamp placed partly before the picture's origin is cut there too.
struct StampSpan
{
    int32_t first;
    int32_t end;
};

// Example: diameter 6 at position -2 gives [2, 6); at position 98 in a limit of 100 gives [0, 2);
// at 105, end is negative and is raised to first, so the span is empty. 64-bit arithmetic keeps
// limit - position from overflowing.
StampSpan stampSpan(int32_t position, int32_t diameter, int32_t limit)
{
    const int64_t first = std::max<int64_t>(0, -int64_t(position));
    const int64_t end = std::min<int64_t>(diameter, int64_t(limit) - position);
    return { int32_t(std::min<int64_t>(first, diameter)), int32_t(std::max(end, first)) };
}

// Each byte of the pixel becomes the weighted mean of its neighbours inside the picture
// and the region (4 for edge, 3 for corner neighbours), read from the layer as it is now.
void smudgePixel(EditImage &img, uint8_t *pixels, int32_t x, int32_t y)
{
    int sum[3] = { 0, 0, 0 };
    int weight = 0;
    for (int32_t dy = -1; dy <= 1; ++dy) {
        const int32_t ny = y + dy;
        if (ny < 0 || ny >= img.Height)
            continue;
        const RegionRow region(img, ny);
        for (int32_t dx = -1; dx <= 1; ++dx) {
            const int32_t nx = x + dx;
            if ((dx == 0 && dy == 0) || nx < 0 || nx >= img.Width || !region.contains(nx))
                continue;
            // Edge neighbours weigh 4 and corners 3, so all eight neighbours sum to 28.
            const int w = (dx != 0 && dy != 0) ? 3 : 4;
            const uint8_t *n = pixels + img.pixelOffset(nx, ny);
            for (int c = 0; c < 3; ++c)
                sum[c] += w * n[c];
            weight += w;
        }
    }
    // No neighbour inside both the picture and the region: the pixel stays as it is.
    if (weight == 0)
        return;
    uint8_t *p = pixels + img.pixelOffset(x, y);
    for (int c = 0; c < 3; ++c)
        p[c] = uint8_t(sum[c] / weight);
}

} // namespace

void EditImage::SetBrushRadius(int32_t radius)
{
    // The table never exceeds 32 * 32 bytes.
    radius = std::min(radius, kMaxBrushRadius);
    BrushTable.clear();
    BrushDiameter = 0;
    // A radius below 1 leaves an empty table and diameter 0, so every stamp covers nothing.
    if (radius < 1)
        return;
    try {
        BrushTable.resize(size_t(radius) * size_t(radius));
    } catch (const std::bad_alloc &) {
        return; // no table: stamps paint nothing
    }
    for (int32_t i = 0; i < radius; ++i) {
        for (int32_t j = 0; j < radius; ++j) {
            // Entry (i, j) is floor(sqrt(i² + j²)) + 1, or 255 past the radius. With radius 4, (3,
            // 3) gives 5 and so 255 (outside); (3, 2) gives 4 (inside).
            const int v = integerSqrt(i * i + j * j) + 1;
            BrushTable[size_t(i) * size_t(radius) + size_t(j)] = uint8_t(v > radius ? 255 : v);
        }
    }
    BrushDiameter = 2 * radius;
}

void EditImage::SetTransparency(int32_t percent)
{
    Transparency = std::clamp(percent, 0, 100);
}

int32_t PaintStamp(EditImage &img, int32_t x, int32_t y, uint32_t colour, int32_t shape)
{
    // An empty table makes both spans empty, so the stamp counts 0 pixels and paints nothing.
    const int32_t d = img.BrushTable.empty() ? 0 : img.BrushDiameter;
    const int32_t r = d / 2;
    const int t = img.Transparency;
    // Each channel is premultiplied by the opaque share: t = 25, colour 200 over snapshot 100
    // gives (200 * 75 + 100 * 25) / 100 = 175.
    const int paint[3] = { int((colour >> 16) & 0xFF) * (100 - t),
        int((colour >> 8) & 0xFF) * (100 - t), int(colour & 0xFF) * (100 - t) };
    uint8_t *pixels = img.currentPixels();
    const StampSpan rows = stampSpan(y, d, img.Height);
    const StampSpan cols = stampSpan(x, d, img.Width);
    Rect counted { img.Width, img.Height, 0, 0 };
    int32_t count = 0;
    for (int32_t j = rows.first; j < rows.end; ++j) {
        const int32_t py = y + j;
        const RegionRow region(img, py);
        // Each row of the table holds r entries, one quadrant, mirrored through distanceIndex.
        const uint8_t *table = img.BrushTable.data() + size_t(distanceIndex(j, r)) * size_t(r);
        for (int32_t k = cols.first; k < cols.end; ++k) {
            const int32_t px = x + k;
            if (!region.contains(px))
                continue;
            ++count;
            counted = counted.united({ px, py, px + 1, py + 1 });
            // Entries past the radius are 255, which is always greater than r.
            const bool inDisc = table[distanceIndex(k, r)] <= r;
            if (shape == kBrushSmudge && inDisc) {
                smudgePixel(img, pixels, px, py);
            } else if (shape == kBrushSquare || (shape == kBrushDisc && inDisc)) {
                const size_t o = img.pixelOffset(px, py);
                for (int c = 0; c < 3; ++c)
                    pixels[o + size_t(c)]
                        = clampByte((paint[c] + img.Snapshot[o + size_t(c)] * t) / 100);
            }
        }
    }
    // With no region pixel hit, WorkRect is emptied and nothing is refreshed.
    img.WorkRect = count > 0 ? counted : Rect();
    if (count > 0)
        img.RefreshRect();
    return count;
}

int32_t PaintRegion(EditImage &img, int32_t x, int32_t y, int32_t shape, bool clear)
{
    if (img.currentIsBase())
        return 0;
    const int32_t d = img.BrushTable.empty() ? 0 : img.BrushDiameter;
    const int32_t r = d / 2;
    // WorkRect is the whole square, even the part outside the picture.
    img.WorkRect = { x, y, x + d, y + d };
    Layer &layer = *img.CurrentLayer;
    const StampSpan rows = stampSpan(y, d, img.Height);
    const StampSpan cols = stampSpan(x, d, img.Width);
    int32_t touched = 0;
    for (int32_t j = rows.first; j < rows.end; ++j) {
        const int32_t py = y + j;
        // One bit per pixel, most significant first: px = 10 is byte 1, bit 0x20.
        uint8_t *mask = layer.RegionMask.data() + size_t(py) * size_t(img.MaskRowBytes);
        // Without a display surface, only the mask bits change.
        uint8_t *out = img.DisplayPixels ? img.displayRow(py) : nullptr;
        const uint8_t *table = img.BrushTable.data() + size_t(distanceIndex(j, r)) * size_t(r);
        for (int32_t k = cols.first; k < cols.end; ++k) {
            // The square shape ignores the table; every other shape keeps to the disc.
            if (shape != kBrushSquare && table[distanceIndex(k, r)] > r)
                continue;
            const int32_t px = x + k;
            const uint8_t bit = uint8_t(0x80 >> (px & 7));
            if (clear)
                mask[px >> 3] &= uint8_t(~bit);
            else
                mask[px >> 3] |= bit;
            // Counted whether or not the bit already had that state.
            ++touched;
            if (!out)
                continue;
            const uint8_t *src = layer.Pixels.data() + img.pixelOffset(px, py);
            uint8_t *dst = out + size_t(px) * 3;
            if (clear) {
                EditImage::tintPixel(src, dst);
            } else {
                dst[0] = src[0];
                dst[1] = src[1];
                dst[2] = src[2];
            }
        }
    }
    return touched;
}

} // namespace korimo
