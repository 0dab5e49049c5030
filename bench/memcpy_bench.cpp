// The yardstick the engine benchmarks are compared with: copying the picture's bytes.
#include "bench/bench_pictures.h"

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

void BM_MemcpyPicture(benchmark::State &state)
{
    const korimo::Pixmap &photo = korimo::bench::photoPicture();
    std::vector<uint8_t> copy(photo.Pixels.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), photo.Pixels.data(), photo.Pixels.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(photo.Pixels.size()));
}
BENCHMARK(BM_MemcpyPicture)->Unit(benchmark::kMillisecond);

} // namespace
