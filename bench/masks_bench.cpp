// The scrambling masks and the CP mask over a whole 24-megapixel picture, each compared
// with copying the picture's bytes in the same run.
#include "bench/bench_pictures.h"
#include "engine/cp_mask.h"
#include "engine/edit_image.h"
#include "engine/masks.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using korimo::EditImage;

// Works on a private copy of the photo with no display surface. Each iteration masks the result of
// the previous one, not the original.
void runMask(benchmark::State &state, const std::function<void(EditImage &)> &mask)
{
    korimo::Pixmap picture = korimo::bench::photoPicture();
    auto image
        = EditImage::CreateEditImage(picture.Width, picture.Height, nullptr, picture.Pixels.data());
    if (!image) {
        state.SkipWithError("not enough memory for the picture");
        return;
    }
    for (auto _ : state) {
        // Set before every run, so each application covers the whole picture.
        image->WorkRect = image->pictureRect();
        mask(*image);
        benchmark::DoNotOptimize(picture.Pixels.data());
        benchmark::ClobberMemory();
    }
    // Counting the picture's bytes per iteration puts each mask's throughput on the same scale as
    // the memcpy it is compared with.
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(picture.Pixels.size()));
}

// The name suffix pairs each figure with BM_MemcpyPicture in the same run.
#define KORIMO_MASK_BENCH(label, fn)                                                               \
    BENCHMARK_CAPTURE(runMask, label, fn)                                                          \
        ->Name("BM_" #label "/vs:BM_MemcpyPicture")                                                \
        ->Unit(benchmark::kMillisecond)

KORIMO_MASK_BENCH(FLMask, korimo::ApplyFLMask);
KORIMO_MASK_BENCH(Q0Mask, korimo::ApplyQ0Mask);
KORIMO_MASK_BENCH(InvertColours, korimo::InvertColours);
KORIMO_MASK_BENCH(RotateChannels, korimo::RotateChannels);
KORIMO_MASK_BENCH(FlipRectHorizontal, korimo::FlipRectHorizontal);
KORIMO_MASK_BENCH(FlipRectVertical, korimo::FlipRectVertical);
KORIMO_MASK_BENCH(WinMask, korimo::ApplyWinMask);
KORIMO_MASK_BENCH(HorizontalGlass, [](EditImage &img) { korimo::ReverseColumnRuns(img, 8); });
KORIMO_MASK_BENCH(VerticalGlass, [](EditImage &img) { korimo::ReverseRowRuns(img, 8); });
// The key string is passed as written. The same key is used for the order alone below.
KORIMO_MASK_BENCH(CPMask, [](EditImage &img) { korimo::ApplyCPMask(img, "KORIMO"); });

// The CP mask's order alone, for the share it takes of the CP figure.
void BM_BuildCPOrder(benchmark::State &state)
{
    const korimo::Pixmap &photo = korimo::bench::photoPicture();
    // Only whole 8 x 8 blocks are counted, truncating the edges. A 6000 x 4000 photo gives 750 x
    // 500 = 375000.
    const int32_t blocks = (photo.Width / 8) * (photo.Height / 8);
    for (auto _ : state)
        benchmark::DoNotOptimize(korimo::BuildCPOrder(blocks, "KORIMO"));
}
BENCHMARK(BM_BuildCPOrder)
    ->Name("BM_BuildCPOrder/vs:BM_MemcpyPicture")
    ->Unit(benchmark::kMillisecond);

} // namespace
