// One repaint of a 1280 x 800 image view, rendered into an image, at zoom 25, 100 and 400,
// for a 24-megapixel and a 1-megapixel picture. Only what is shown is converted, so the
// cost should follow the view's size: each 24 MP figure is reported against its 1 MP twin.
#include "bench/bench_pictures.h"
#include "bench/gui/bench_application.h"
#include "controls/image_scroll.h"

#include <QApplication>
#include <QImage>

#include <benchmark/benchmark.h>

#include <string>

namespace {

using korimo::Pixmap;
using korimo::TImageScroll;
using korimo::bench::ensureApplication;

const Pixmap &megapixelPhoto()
{
    static const Pixmap picture = korimo::bench::makePhotoLike(1224, 816);
    return picture;
}

void paintView(benchmark::State &state, const Pixmap &picture, int zoom)
{
    ensureApplication();
    TImageScroll view;
    view.resize(1280, 800);
    view.show();
    QCoreApplication::processEvents();
    view.SetImage(picture);
    view.SetZoomSize(zoom);
    // The middle of the picture, so both sizes show as much of it as they can.
    view.SetHPosition(picture.Width / 2 - view.GetDispWidth() / 2);
    view.SetVPosition(picture.Height / 2 - view.GetDispHeight() / 2);
    QCoreApplication::processEvents();
    QImage target(view.viewport()->size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        view.viewport()->render(&target);
        benchmark::DoNotOptimize(target.constBits());
        benchmark::ClobberMemory();
    }
    state.counters["shown_pixels"] = double(view.GetDispWidth()) * view.GetDispHeight();
}

const bool registered = [] {
    for (const int zoom : { 25, 100, 400 }) {
        const std::string small = "BM_PaintView1MP_Zoom" + std::to_string(zoom);
        benchmark::RegisterBenchmark(small.c_str(), [zoom](benchmark::State &state) {
            paintView(state, megapixelPhoto(), zoom);
        })->Unit(benchmark::kMicrosecond);
        const std::string large = "BM_PaintView24MP_Zoom" + std::to_string(zoom) + "/vs:" + small;
        benchmark::RegisterBenchmark(large.c_str(), [zoom](benchmark::State &state) {
            paintView(state, korimo::bench::photoPicture(), zoom);
        })->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

} // namespace
