// Times packing a folder into a ZIP archive as the ZIP creation command does:
//   zip_timer FOLDER ZIP RUNS
// prints the best time in nanoseconds of packing at level 6, then of packing and reading
// the archive back (what "圧縮後にファイルを削除" adds).
#include "archive/core/zip_pack.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

using Clock = std::chrono::steady_clock;

static long long bestOf(int runs, const korimo::PackRequest &request)
{
    long long best = -1;
    for (int run = 0; run < runs; ++run) {
        const auto start = Clock::now();
        const korimo::PackResult result = korimo::PackFiles(request);
        const long long ns
            = std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count();
        if (result.Code != 0) {
            std::fprintf(stderr, "zip_timer: packing failed with %d\n", result.Code);
            std::exit(1);
        }
        if (best < 0 || ns < best)
            best = ns;
    }
    return best;
}

int main(int argc, char **argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: zip_timer FOLDER ZIP RUNS\n");
        return 2;
    }
    korimo::PackRequest request;
    request.ZipPath = argv[2];
    request.Files = korimo::CollectZipSources(std::string(argv[1]) + "/", ".jpg;", argv[2]);
    request.Level = 6;
    request.Replace = true;
    const int runs = std::max(1, std::atoi(argv[3]));
    const long long pack = bestOf(runs, request);
    request.Verify = true;
    const long long checked = bestOf(runs, request);
    std::printf("%lld %lld\n", pack, checked);
    return 0;
}
