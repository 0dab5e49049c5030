/*
 * Scales a picture into one square thumbnail cell. PlaceThumbnail sizes and centres the drawn
 * rectangle in integer arithmetic. ComposeThumbnail fills the square with the background colour,
 * then box-filters the picture into that rectangle. The box filter uses the per-axis source spans
 * from spansAlong, at three bytes per pixel.
 */
#include "browser/core/thumbnail_picture.h"

#include <algorithm>
#include <vector>

namespace korimo {

namespace {

// Source range [first, first + count) of each of n destination pixels along one axis.
struct Span
{
    int32_t first, count;
};

std::vector<Span> spansAlong(int32_t source, int32_t n)
{
    std::vector<Span> spans(static_cast<size_t>(n));
    for (int32_t i = 0; i < n; ++i) {
        // int64 keeps i * source from overflowing. Source 10 and n 4 give the spans {0,2}, {2,3},
        // {5,2} and {7,3}, which cover the source without a gap or overlap.
        const auto first = int32_t(int64_t(i) * source / n);
        const auto end = int32_t(int64_t(i + 1) * source / n);
        // In an enlargement the end can equal the first, and a count of 1 repeats that pixel.
        // Source 2 and n 5 give the first pixels {0,1}, {0,1}, {0,1}, {1,1} and {1,1}.
        spans[size_t(i)] = { first, std::max<int32_t>(1, end - first) };
    }
    return spans;
}

} // namespace

ThumbnailPlacement PlaceThumbnail(int32_t width, int32_t height, int32_t pictSize)
{
    // A non-positive size gives the all-zero placement, so nothing is drawn.
    if (width <= 0 || height <= 0 || pictSize <= 0)
        return {};
    // Dividing by r = longer side / pictSize in whole numbers: the longer side becomes
    // exactly pictSize, with none of the rounding a floating-point r brings.
    ThumbnailPlacement p;
    if (width >= height) {
        p.Width = pictSize;
        // Example: 300×200 into 80 gives a width of 80 and a height of 200·80/300 = 53, which
        // centres with Left 0 and Top (80−53)/2 = 13.
        p.Height = int32_t(int64_t(height) * pictSize / width);
    } else {
        p.Height = pictSize;
        p.Width = int32_t(int64_t(width) * pictSize / height);
    }
    // A very thin picture stays visible: 1000×1 into 80 computes a height of 0, which becomes 1.
    p.Width = std::max<int32_t>(1, p.Width);
    p.Height = std::max<int32_t>(1, p.Height);
    p.Left = (pictSize - p.Width) / 2;
    p.Top = (pictSize - p.Height) / 2;
    return p;
}

Pixmap ComposeThumbnail(const Pixmap &picture, int32_t pictSize, uint32_t background)
{
    Pixmap out;
    // When the square cannot be allocated, out is returned as allocatePixmap left it.
    if (!allocatePixmap(out, pictSize, pictSize))
        return out;
    // Each three-byte pixel gets the colour's BB, GG and RR bytes in that order.
    const uint8_t fill[3]
        = { uint8_t(background >> 16), uint8_t(background >> 8), uint8_t(background) };
    for (size_t i = 0; i < out.Pixels.size(); i += 3)
        std::copy(fill, fill + 3, out.Pixels.begin() + ptrdiff_t(i));
    if (picture.isNull())
        return out;

    const ThumbnailPlacement p = PlaceThumbnail(picture.Width, picture.Height, pictSize);
    const std::vector<Span> columns = spansAlong(picture.Width, p.Width);
    const std::vector<Span> rows = spansAlong(picture.Height, p.Height);
    std::vector<uint64_t> sums(size_t(p.Width) * 3);
    for (int32_t y = 0; y < p.Height; ++y) {
        const Span rs = rows[size_t(y)];
        // One row of sums is reused for each destination row and reset here. It accumulates every
        // source pixel of the row span times each column span.
        std::fill(sums.begin(), sums.end(), 0);
        for (int32_t sy = rs.first; sy < rs.first + rs.count; ++sy) {
            const uint8_t *src = picture.row(sy);
            for (int32_t x = 0; x < p.Width; ++x) {
                const Span cs = columns[size_t(x)];
                uint64_t *sum = &sums[size_t(x) * 3];
                const uint8_t *s = src + size_t(cs.first) * 3;
                for (int32_t k = 0; k < cs.count; ++k, s += 3) {
                    sum[0] += s[0];
                    sum[1] += s[1];
                    sum[2] += s[2];
                }
            }
        }
        uint8_t *dst = out.row(p.Top + y) + size_t(p.Left) * 3;
        for (int32_t x = 0; x < p.Width; ++x) {
            const uint64_t area = uint64_t(columns[size_t(x)].count) * uint64_t(rs.count);
            for (int c = 0; c < 3; ++c)
                *dst++ = uint8_t((sums[size_t(x) * 3 + size_t(c)] + area / 2) / area);
        }
    }
    return out;
}

} // namespace korimo
