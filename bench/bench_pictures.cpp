/*
 * Supplies test pictures for benchmarks: a synthetic photo-like pixmap, a JPEG decoded and scaled
 * to fill a given size, and a binary PPM reader. photoPicture builds its picture once. It uses the
 * PPM named by KORIMO_BENCH_PHOTO when that loads, and the synthetic picture otherwise.
 */
#include "bench/bench_pictures.h"

#include "jpegio/jpeg_decoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace korimo::bench {

namespace {

struct FileCloser
{
    void operator()(FILE *f) const { std::fclose(f); }
};
using File = std::unique_ptr<FILE, FileCloser>;

} // namespace

Pixmap makePhotoLike(int32_t width, int32_t height)
{
    Pixmap p;
    allocatePixmap(p, width, height);
    // The seed is fixed, so every run produces the same picture.
    uint32_t noise = 12345;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t *row = p.row(y);
        for (int32_t x = 0; x < width; ++x) {
            // A linear congruential step; grain takes bits 16..19 of the result, giving -8..7.
            noise = noise * 1103515245u + 12345u;
            const int grain = int((noise >> 16) & 15) - 8;
            const double fx = double(x) / width, fy = double(y) / height;
            const int sky = int(180 * (1 - fy) + 40 * std::sin(fx * 9));
            // Blocks of 300×200 pixels where (x/300 + y/200) % 5 is 0 form diagonal bands. These
            // bands are darker in the first channel and brighter in the third; x 0, y 0 is in one.
            const int edge = ((x / 300 + y / 200) % 5 == 0) ? 60 : 0;
            auto clamp = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
            row[size_t(x) * 3] = clamp(sky + 50 + grain - edge);
            row[size_t(x) * 3 + 1] = clamp(int(120 + 60 * std::sin(fx * 5 + fy * 3)) + grain);
            row[size_t(x) * 3 + 2] = clamp(int(90 + 100 * fx * fy) + grain + edge);
        }
    }
    return p;
}

Pixmap photographScaledTo(const std::string &jpegPath, int32_t width, int32_t height)
{
    File file(std::fopen(jpegPath.c_str(), "rb"));
    if (!file)
        return {};
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    size_t n;
    while ((n = std::fread(chunk, 1, sizeof chunk, file.get())) > 0)
        bytes.insert(bytes.end(), chunk, chunk + n);
    DecodedImage decoded;
    if (decodeJpegMemory(bytes.data(), bytes.size(), decoded) != 0)
        return {};
    const Pixmap &src = decoded.Pixels;
    Pixmap out;
    if (!allocatePixmap(out, width, height))
        return {};
    // The larger ratio makes the picture cover the target, cropping the excess equally on both
    // sides. For example, 4000×3000 into 1920×1080 gives scale 0.48, a 1920×1440 picture, top 180
    // and left 0.
    const double scale = std::max(double(width) / src.Width, double(height) / src.Height);
    const double left = (src.Width * scale - width) / 2, top = (src.Height * scale - height) / 2;
    for (int32_t y = 0; y < height; ++y) {
        // Maps the output pixel centre back to source coordinates, clamped so edge pixels reuse
        // the last row. The fraction gives the bilinear weight; in the example above, y 0 gives
        // 180.5 / 0.48 − 0.5 ≈ 375.5, so rows 375 and 376 are blended.
        const double sy = std::clamp((y + top + 0.5) / scale - 0.5, 0.0, src.Height - 1.0);
        const int32_t y0 = int32_t(sy), y1 = std::min(y0 + 1, src.Height - 1);
        const double fy = sy - y0;
        uint8_t *row = out.row(y);
        for (int32_t x = 0; x < width; ++x) {
            const double sx = std::clamp((x + left + 0.5) / scale - 0.5, 0.0, src.Width - 1.0);
            const int32_t x0 = int32_t(sx), x1 = std::min(x0 + 1, src.Width - 1);
            const double fx = sx - x0;
            for (int c = 0; c < 3; ++c) {
                const double top
                    = src.row(y0)[x0 * 3 + c] * (1 - fx) + src.row(y0)[x1 * 3 + c] * fx;
                const double bottom
                    = src.row(y1)[x0 * 3 + c] * (1 - fx) + src.row(y1)[x1 * 3 + c] * fx;
                // Adding 0.5 before truncation rounds to the nearest value.
                row[size_t(x) * 3 + size_t(c)] = uint8_t(top * (1 - fy) + bottom * fy + 0.5);
            }
        }
    }
    return out;
}

Pixmap readPpmFile(const std::string &path)
{
    File file(std::fopen(path.c_str(), "rb"));
    int width = 0, height = 0, maxval = 0;
    // Accepts only binary P6 with maxval 255. The single fgetc consumes the whitespace byte that
    // ends the header, and a file ending there is refused.
    if (!file || std::fscanf(file.get(), "P6 %d %d %d", &width, &height, &maxval) != 3
        || maxval != 255 || std::fgetc(file.get()) == EOF)
        return {};
    Pixmap p;
    if (!allocatePixmap(p, width, height)
        || std::fread(p.Pixels.data(), 1, p.Pixels.size(), file.get()) != p.Pixels.size())
        return {};
    // The first and third byte of each pixel are swapped in place, with source and target the same
    // buffer.
    swapRedBlue(p.Pixels.data(), p.Pixels.data(), p.Pixels.size() / 3);
    return p;
}

const Pixmap &photoPicture()
{
    // Built on the first call only; later calls return the same pixmap.
    static const Pixmap picture = [] {
        if (const char *path = std::getenv("KORIMO_BENCH_PHOTO")) {
            Pixmap p = readPpmFile(path);
            // A file that cannot be read or parsed falls back to the synthetic picture.
            if (!p.isNull())
                return p;
        }
        return makePhotoLike(kPhotoWidth, kPhotoHeight);
    }();
    return picture;
}

} // namespace korimo::bench
