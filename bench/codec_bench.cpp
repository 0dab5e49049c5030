// The encoder and the composition of the edit document into the display.
#include "bench/bench_pictures.h"
#include "engine/display_buffer.h"
#include "engine/edit_image.h"
#include "jpegio/jpeg_decoder.h"
#include "jpegio/jpeg_encoder.h"

#include <benchmark/benchmark.h>

namespace {

using namespace korimo;

EncodeRequest photoRequest()
{
    const Pixmap &photo = bench::photoPicture();
    EncodeRequest request;
    request.pixels = photo.Pixels.data();
    request.width = photo.Width;
    request.height = photo.Height;
    request.quality = 90;
    return request;
}

// Argument: the threads (0: every core, 1: the serial path).
void BM_EncodePhoto(benchmark::State &state)
{
    EncodeRequest request = photoRequest();
    request.threads = int(state.range(0));
    std::vector<uint8_t> bytes;
    for (auto _ : state) {
        encodeJpegMemory(request, bytes);
        benchmark::DoNotOptimize(bytes.data());
    }
    state.counters["bytes"] = double(bytes.size());
}
BENCHMARK(BM_EncodePhoto)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DecodePhoto(benchmark::State &state)
{
    std::vector<uint8_t> bytes;
    encodeJpegMemory(photoRequest(), bytes);
    for (auto _ : state) {
        DecodedImage out;
        decodeJpegMemory(bytes.data(), bytes.size(), out);
        benchmark::DoNotOptimize(out.Pixels.Pixels.data());
    }
}
BENCHMARK(BM_DecodePhoto)->Unit(benchmark::kMillisecond);

// Composition of the whole picture: no layers, and two visible layers with regions.
void BM_ComposeDisplay(benchmark::State &state)
{
    Pixmap base = bench::photoPicture();
    DisplayBuffer display;
    display.allocate(base.Width, base.Height);
    auto img = EditImage::CreateEditImage(base.Width, base.Height, display.bits(),
                                          base.Pixels.data());
    for (int i = 0; i < state.range(0); ++i) {
        img->AddLayer();
        img->SelectLayer(i + 1);
        img->WorkRect = { 500 * (i + 1), 400, 500 * (i + 1) + 2000, 2400 };
        img->SetRegionRect(false);
    }
    img->SelectLayer(0);
    img->VisibleBits = 0b111;
    for (auto _ : state) {
        img->RefreshAll();
        benchmark::DoNotOptimize(display.bits());
    }
}
BENCHMARK(BM_ComposeDisplay)
        ->Arg(0)
        ->Arg(2)
        ->Name("BM_ComposeDisplay/vs:BM_MemcpyPicture")
        ->Unit(benchmark::kMillisecond);

} // namespace
