#include "bench/bench_pictures.h"

#include <cmath>

namespace korimo::bench {

Pixmap makePhotoLike(int32_t width, int32_t height)
{
    Pixmap p;
    allocatePixmap(p, width, height);
    uint32_t noise = 12345;
    for (int32_t y = 0; y < height; ++y) {
        uint8_t *row = p.row(y);
        for (int32_t x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const int grain = int((noise >> 16) & 15) - 8;
            const double fx = double(x) / width, fy = double(y) / height;
            const int sky = int(180 * (1 - fy) + 40 * std::sin(fx * 9));
            const int edge = ((x / 300 + y / 200) % 5 == 0) ? 60 : 0;
            auto clamp = [](int v) { return uint8_t(v < 0 ? 0 : v > 255 ? 255 : v); };
            row[size_t(x) * 3] = clamp(sky + 50 + grain - edge);
            row[size_t(x) * 3 + 1] = clamp(int(120 + 60 * std::sin(fx * 5 + fy * 3)) + grain);
            row[size_t(x) * 3 + 2] = clamp(int(90 + 100 * fx * fy) + grain + edge);
        }
    }
    return p;
}

const Pixmap &photoPicture()
{
    static const Pixmap picture = makePhotoLike(kPhotoWidth, kPhotoHeight);
    return picture;
}

} // namespace korimo::bench
