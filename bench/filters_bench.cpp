// The image filters and the whole-picture transforms over a whole 24-megapixel picture,
// each compared with copying the picture's bytes in the same run, and a brush stroke.
#include "bench/bench_pictures.h"
#include "engine/brush.h"
#include "engine/display_buffer.h"
#include "engine/edit_image.h"
#include "engine/filters.h"
#include "engine/transforms.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

namespace {

using korimo::EditImage;
using korimo::Pixmap;

// A document over a copy of the photo, with its Snapshot taken as the edit panel does
// before a filter.
struct PhotoDocument
{
    Pixmap picture;
    std::unique_ptr<EditImage> image;

    bool reset()
    {
        picture = korimo::bench::photoPicture();
        image = EditImage::CreateEditImage(
            picture.Width, picture.Height, nullptr, picture.Pixels.data());
        if (image)
            image->TakeSnapshot();
        return image != nullptr;
    }
};

void runEdit(benchmark::State &state, const std::function<void(PhotoDocument &)> &edit)
{
    PhotoDocument doc;
    if (!doc.reset()) {
        state.SkipWithError("not enough memory for the picture");
        return;
    }
    for (auto _ : state) {
        edit(doc);
        benchmark::DoNotOptimize(doc.picture.Pixels.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(doc.picture.Pixels.size()));
}

// A filter over the whole picture.
std::function<void(PhotoDocument &)> wholePicture(void (*filter)(EditImage &))
{
    return [filter](PhotoDocument &doc) {
        doc.image->WorkRect = doc.image->pictureRect();
        filter(*doc.image);
    };
}

#define KORIMO_EDIT_BENCH(label, edit)                                                             \
    BENCHMARK_CAPTURE(runEdit, label, edit)                                                        \
        ->Name("BM_" #label "/vs:BM_MemcpyPicture")                                                \
        ->Unit(benchmark::kMillisecond)
#define KORIMO_FILTER_BENCH(label, filter) KORIMO_EDIT_BENCH(label, wholePicture(filter))

KORIMO_FILTER_BENCH(Mosaic, [](EditImage &img) { korimo::Mosaic(img, 8); });
KORIMO_FILTER_BENCH(VariableMosaic, korimo::VariableMosaic);
KORIMO_FILTER_BENCH(AddNoise, [](EditImage &img) { korimo::AddNoise(img, 12345); });
KORIMO_FILTER_BENCH(Emboss, korimo::Emboss);
KORIMO_FILTER_BENCH(BlurPass, korimo::BlurPass);
KORIMO_FILTER_BENCH(Sharpen, korimo::Sharpen);
KORIMO_FILTER_BENCH(WaveHorizontal, korimo::WaveHorizontal);
KORIMO_FILTER_BENCH(WaveVertical, korimo::WaveVertical);

// Each turn leaves the picture turned, so the runs alternate between the two shapes.
KORIMO_EDIT_BENCH(
    RotatePicture, [](PhotoDocument &doc) { korimo::RotatePicture(*doc.image, doc.picture, 0); });
KORIMO_EDIT_BENCH(MirrorPicture, [](PhotoDocument &doc) { korimo::MirrorPicture(*doc.image); });
KORIMO_EDIT_BENCH(FlipPicture, [](PhotoDocument &doc) { korimo::FlipPicture(*doc.image); });

// A trim shrinks the picture, so each run starts from a fresh copy, made untimed.
void BM_TrimPicture(benchmark::State &state)
{
    PhotoDocument doc;
    for (auto _ : state) {
        state.PauseTiming();
        const bool ready = doc.reset();
        state.ResumeTiming();
        if (!ready) {
            state.SkipWithError("not enough memory for the picture");
            break;
        }
        korimo::TrimPicture(
            *doc.image, doc.picture, { 1, 1, doc.picture.Width - 1, doc.picture.Height - 1 });
        benchmark::DoNotOptimize(doc.picture.Pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_TrimPicture)
    ->Name("BM_TrimPicture/vs:BM_MemcpyPicture")
    ->Unit(benchmark::kMillisecond);

// One stroke of 200 stamps of radius 32 across the picture, with the view's surface
// attached so each stamp is also composed; the counter is the time per stamp.
void BM_BrushStroke(benchmark::State &state)
{
    constexpr int kStamps = 200;
    PhotoDocument doc;
    korimo::DisplayBuffer display;
    if (!doc.reset() || !display.allocate(doc.picture.Width, doc.picture.Height)) {
        state.SkipWithError("not enough memory for the picture");
        return;
    }
    doc.image->DisplayPixels = display.bits();
    doc.image->SetBrushRadius(32);
    doc.image->SetTransparency(20);
    const int32_t shape = int32_t(state.range(0));
    for (auto _ : state) {
        for (int i = 0; i < kStamps; ++i)
            korimo::PaintStamp(*doc.image, 100 + 3 * i, 200 + 2 * i, 0x00FFFF00, shape);
        benchmark::ClobberMemory();
    }
    state.counters["per_stamp"] = benchmark::Counter(double(state.iterations()) * kStamps,
        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_BrushStroke)
    ->ArgName("shape")
    ->Arg(korimo::kBrushDisc)
    ->Arg(korimo::kBrushSmudge)
    ->Unit(benchmark::kMicrosecond);

} // namespace
