// Writes the benchmarks' photo-like picture as a binary PPM, for the whole-program
// comparisons: make_photo OUT.ppm [WIDTH HEIGHT].
#include "bench/bench_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <vector>

int main(int argc, char **argv)
{
    if (argc != 2 && argc != 4) {
        std::fprintf(stderr, "usage: make_photo OUT.ppm [WIDTH HEIGHT]\n");
        return 2;
    }
    const int w = argc == 4 ? std::atoi(argv[2]) : korimo::bench::kPhotoWidth;
    const int h = argc == 4 ? std::atoi(argv[3]) : korimo::bench::kPhotoHeight;
    const korimo::Pixmap p = korimo::bench::makePhotoLike(w, h);
    FILE *f = std::fopen(argv[1], "wb");
    if (!f || p.isNull())
        return 1;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    std::vector<uint8_t> row(p.rowStride());
    for (int y = 0; y < h; ++y) {
        const uint8_t *src = p.row(y);
        for (size_t i = 0; i < row.size(); i += 3) {
            row[i] = src[i + 2];
            row[i + 1] = src[i + 1];
            row[i + 2] = src[i];
        }
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
