// The gamma dialog's live preview of a 24-megapixel picture: one move of its track bar
// (new table, the whole layer looked up into the view's surface, curve and view asked to
// repaint) against a memcpy of the same bytes. The slider stays live while this ratio is
// small.
#include "bench/bench_pictures.h"
#include "bench/gui/gui_application.h"
#include "controls/image_scroll.h"
#include "dialogs/gamma_form.h"
#include "engine/edit_image.h"

#include <QSlider>

#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

namespace {

using namespace korimo;

void BM_DisplayMemcpy24MP(benchmark::State &state)
{
    const Pixmap &photo = bench::photoPicture();
    std::vector<uint8_t> copy(photo.Pixels.size());
    for (auto _ : state) {
        std::memcpy(copy.data(), photo.Pixels.data(), photo.Pixels.size());
        benchmark::DoNotOptimize(copy.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_DisplayMemcpy24MP)->Unit(benchmark::kMillisecond);

void BM_GammaPreview24MP(benchmark::State &state)
{
    bench::ensureApplication();
    Pixmap base = bench::photoPicture();
    TImageScroll view;
    view.resize(1280, 800);
    if (!view.SetImage(base)) {
        state.SkipWithError("no memory for the view");
        return;
    }
    const auto document = EditImage::CreateEditImage(
        base.Width, base.Height, view.DisplayBits(), base.Pixels.data());
    TGammaForm form;
    QObject::connect(&form, &TGammaForm::OnPreview, [&](const GammaTable &table) {
        document->PreviewLookup(table.data());
        view.UpdateView();
    });
    int position = 50;
    for (auto _ : state) {
        form.TrackBar1->setValue(position);
        position = position == 50 ? 200 : 50;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_GammaPreview24MP)
    ->Name("BM_GammaPreview24MP/vs:BM_DisplayMemcpy24MP")
    ->Unit(benchmark::kMillisecond);

} // namespace
