// The filters that mix a pixel with its 3 x 3 neighbourhood: emboss, sharpen and blur.
#include "engine/filters.h"
#include "engine/pixel_loops.h"

#include <cstddef>

namespace korimo {

namespace {

int greyOf(const uint8_t *p)
{
    // The weights add up to 100, which keeps the result within 0..255: a pixel of three 255 bytes
    // gives 255.
    return (30 * p[0] + 59 * p[1] + 11 * p[2]) / 100;
}

// The blur of one pixel where some neighbours may lie outside the picture: the weighted
// mean of those inside (4 for the edge neighbours, 3 for the corners).
void blurBorderPixel(
    const EditImage &img, const uint8_t *pixels, int32_t x, int32_t y, uint8_t *out)
{
    int sum[3] = { 0, 0, 0 };
    int weight = 0;
    for (int32_t dy = -1; dy <= 1; ++dy) {
        if (y + dy < 0 || y + dy >= img.Height)
            continue;
        for (int32_t dx = -1; dx <= 1; ++dx) {
            // The centre pixel is not part of its own blur, and neighbours off the picture are
            // left out of both the sum and the weight.
            if ((dx == 0 && dy == 0) || x + dx < 0 || x + dx >= img.Width)
                continue;
            const int w = (dx != 0 && dy != 0) ? 3 : 4;
            const uint8_t *n = pixels + img.pixelOffset(x + dx, y + dy);
            for (int c = 0; c < 3; ++c)
                sum[c] += w * n[c];
            weight += w;
        }
    }
    if (weight == 0) // a 1 x 1 picture
        return;
    for (int c = 0; c < 3; ++c)
        out[c] = uint8_t(sum[c] / weight);
}

// The same where all eight neighbours exist: weights 4 * 4 + 4 * 3 = 28.
void blurInnerPixel(uint8_t *p, ptrdiff_t stride)
{
    for (int c = 0; c < 3; ++c) {
        const uint8_t *q = p + c;
        const int edges = q[-3] + q[3] + q[-stride] + q[stride];
        const int corners = q[-stride - 3] + q[-stride + 3] + q[stride - 3] + q[stride + 3];
        // A channel sums to at most 28 * 255, so int is ample; the division truncates.
        p[c] = uint8_t((4 * edges + 3 * corners) / 28);
    }
}

} // namespace

void Emboss(EditImage &img)
{
    // Reads the Snapshot, so pixels already embossed do not feed their neighbours; a missing
    // neighbour counts as grey 0, and a flat area comes out 128.
    const uint8_t *snap = img.Snapshot.data();
    forEachRegionPixel(img, clipWorkRect(img), [&](int32_t x, int32_t y, uint8_t *out) {
        int v = 128;
        if (x + 1 < img.Width && y + 1 < img.Height)
            v += greyOf(snap + img.pixelOffset(x + 1, y + 1));
        if (x > 0 && y > 0)
            v -= greyOf(snap + img.pixelOffset(x - 1, y - 1));
        out[0] = out[1] = out[2] = clampByte(v);
    });
}

void Sharpen(EditImage &img)
{
    const uint8_t *snap = img.Snapshot.data();
    const ptrdiff_t stride = img.RowStride;
    forEachRegionPixel(img, clipWorkRect(img), [&](int32_t x, int32_t y, uint8_t *out) {
        const uint8_t *p = snap + img.pixelOffset(x, y);
        for (int c = 0; c < 3; ++c) {
            // Five times the pixel, less the edge neighbours that exist: a flat 100 gives 100
            // inside, but at a corner only two are subtracted, so 500 - 200 = 300 is clamped to
            // 255.
            int v = 5 * p[c];
            if (x > 0)
                v -= p[c - 3];
            if (x + 1 < img.Width)
                v -= p[c + 3];
            if (y > 0)
                v -= p[c - stride];
            if (y + 1 < img.Height)
                v -= p[c + stride];
            out[c] = clampByte(v);
        }
    });
}

void BlurPass(EditImage &img)
{
    // Reads and writes the current layer itself, so the neighbours above and to the left are
    // already blurred when a pixel is computed; the result depends on the top-to-bottom,
    // left-to-right order.
    const uint8_t *pixels = img.currentPixels();
    const ptrdiff_t stride = img.RowStride;
    forEachRegionPixel(img, clipWorkRect(img), [&](int32_t x, int32_t y, uint8_t *out) {
        if (x > 0 && y > 0 && x + 1 < img.Width && y + 1 < img.Height)
            blurInnerPixel(out, stride);
        else
            blurBorderPixel(img, pixels, x, y, out);
    });
}

} // namespace korimo
