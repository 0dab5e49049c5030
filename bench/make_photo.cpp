// Writes the benchmarks' 24-megapixel picture as a binary PPM, for the whole-program
// comparisons: make_photo OUT.ppm [WIDTH HEIGHT] [--from PHOTO.jpg]. With --from, the
// photograph scaled to cover the size; without it (or when it cannot be read), the
// photo-like picture made in memory.
#include "bench/bench_pictures.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    std::vector<std::string> args(argv + 1, argv + argc);
    std::string from;
    for (size_t i = 0; i + 1 < args.size(); ++i)
        if (args[i] == "--from") {
            from = args[i + 1];
            args.erase(args.begin() + long(i), args.begin() + long(i) + 2);
            break;
        }
    if (args.size() != 1 && args.size() != 3) {
        std::fprintf(stderr, "usage: make_photo OUT.ppm [WIDTH HEIGHT] [--from PHOTO.jpg]\n");
        return 2;
    }
    const int w = args.size() == 3 ? std::atoi(args[1].c_str()) : korimo::bench::kPhotoWidth;
    const int h = args.size() == 3 ? std::atoi(args[2].c_str()) : korimo::bench::kPhotoHeight;
    korimo::Pixmap p;
    if (!from.empty())
        p = korimo::bench::photographScaledTo(from, w, h);
    if (p.isNull()) {
        if (!from.empty())
            std::fprintf(
                stderr, "make_photo: cannot read %s, using a picture made here\n", from.c_str());
        p = korimo::bench::makePhotoLike(w, h);
    }
    FILE *f = std::fopen(args[0].c_str(), "wb");
    if (!f || p.isNull())
        return 1;
    std::fprintf(f, "P6\n%d %d\n255\n", w, h);
    std::vector<uint8_t> row(p.rowStride());
    for (int y = 0; y < h; ++y) {
        korimo::swapRedBlue(p.row(y), row.data(), size_t(w));
        std::fwrite(row.data(), 1, row.size(), f);
    }
    return std::fclose(f) == 0 ? 0 : 1;
}
