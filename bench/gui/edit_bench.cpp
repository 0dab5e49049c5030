// The edit panel's commands in the main window against the engine alone, in one run:
// - a brush stroke of 200 stamps (radius 32) on the 24-megapixel picture shown at zoom 100
//   in a 1280 x 800 view, through the brush handlers with the brush outline and the
//   repaint of each dirty rectangle (events processed once per stamp), against the same
//   stamps painted by PaintStamp after one TakeSnapshot;
// - the FL mask button on a 4000 x 3000 band through ActionExecute with its undo step and
//   repaint, against TakeSnapshot plus ApplyFLMask on the same band.
#include "app/main_form.h"
#include "app/mask_commands.h"
#include "bench/bench_pictures.h"
#include "bench/gui/gui_application.h"
#include "controls/image_scroll.h"
#include "engine/brush.h"
#include "engine/masks.h"

#include <QAction>
#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

namespace {

using korimo::EditImage;
using korimo::Rect;
using korimo::TMainForm;

constexpr int kStamps = 200;
constexpr int kRadius = 32;
constexpr int kViewWidth = 1280;
constexpr int kViewHeight = 800;
const Rect kBand { 1000, 500, 5000, 3500 };

// View points of the stroke: a wave across the view, 5 pixels apart, so every move
// places a stamp.
std::vector<QPoint> strokePoints()
{
    std::vector<QPoint> points;
    for (int i = 0; i < kStamps; ++i)
        points.emplace_back(100 + 5 * i, 400 + int(150 * std::sin(i / 20.0)));
    return points;
}

// The offscreen platform says on every layout of the dock panel that it cannot pass size
// hints on; the figures are easier to read without that.
QtMessageHandler g_qtMessages = nullptr;
void quietSizeHints(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (!text.contains(QLatin1String("propagateSizeHints")) && g_qtMessages)
        g_qtMessages(type, context, text);
}

// The main window showing the photograph with nothing but the view beside the menus.
class EditWindow
{
public:
    EditWindow()
    {
        korimo::bench::ensureApplication();
        if (!g_qtMessages)
            g_qtMessages = qInstallMessageHandler(quietSizeHints);
        form = std::make_unique<TMainForm>(m_dir.filePath("korimo"), QStringList());
        form->M_VFolder->setChecked(false);
        form->M_Thumbs->setChecked(false);
        form->UpdatePanes(TMainForm::pbFolder | TMainForm::pbThumbs);
        form->show();
        QCoreApplication::processEvents();
        form->BasePixels = korimo::bench::photoPicture();
        form->Document = EditImage::CreateEditImage(form->BasePixels.Width, form->BasePixels.Height,
            nullptr, form->BasePixels.Pixels.data());
        if (!form->Document || !form->ShowDocument()) {
            form->Document.reset();
            return;
        }
        // The view itself 1280 x 800, beside its scroll bars.
        const QSize viewport = form->JpegBox->viewport()->size();
        form->resize(form->size() + QSize(kViewWidth, kViewHeight) - viewport);
        QCoreApplication::processEvents();
        form->Document->SetBrushRadius(kRadius);
        form->Document->SetTransparency(20);
        QCoreApplication::processEvents();
    }
    bool ready() const { return form->Document != nullptr; }

    std::unique_ptr<TMainForm> form;

private:
    QTemporaryDir m_dir;
};

void BM_BrushStrokeInWindow(benchmark::State &state)
{
    EditWindow window;
    if (!window.ready()) {
        state.SkipWithError("not enough memory for the picture");
        return;
    }
    TMainForm &form = *window.form;
    form.PenBtnClick(); // the brush on: the window's handlers take the mouse
    const std::vector<QPoint> points = strokePoints();
    for (auto _ : state) {
        form.JpegBoxMouseDown(form.JpegBox, Qt::LeftButton, {}, points[0].x(), points[0].y());
        QCoreApplication::processEvents();
        for (size_t i = 1; i < points.size(); ++i) {
            form.JpegBoxMouseMove(form.JpegBox, Qt::LeftButton, {}, points[i].x(), points[i].y());
            QCoreApplication::processEvents();
        }
        form.JpegBoxMouseUp(form.JpegBox, Qt::LeftButton, {}, points.back().x(), points.back().y());
        state.PauseTiming();
        form.Undo.DropAllUndo();
        state.ResumeTiming();
    }
    state.counters["view_width"] = form.JpegBox->viewport()->width();
    state.counters["view_height"] = form.JpegBox->viewport()->height();
}
BENCHMARK(BM_BrushStrokeInWindow)
    ->Name("BM_BrushStrokeInWindow/vs:BM_BrushStampsEngine")
    ->Unit(benchmark::kMillisecond);

void BM_BrushStampsEngine(benchmark::State &state)
{
    EditWindow window;
    if (!window.ready()) {
        state.SkipWithError("not enough memory for the picture");
        return;
    }
    EditImage &doc = *window.form->Document;
    const std::vector<QPoint> points = strokePoints();
    for (auto _ : state) {
        doc.TakeSnapshot();
        // The stamps the stroke places: centred on the mouse, at zoom 100 without scrolling.
        for (const QPoint &p : points)
            korimo::PaintStamp(doc, p.x() - kRadius, p.y() - kRadius, 0xFFFF00, 0);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BrushStampsEngine)->Unit(benchmark::kMillisecond);

void BM_FLButtonInWindow(benchmark::State &state)
{
    EditWindow window;
    if (!window.ready()) {
        state.SkipWithError("not enough memory for the picture");
        return;
    }
    TMainForm &form = *window.form;
    form.JpegBox->SetBandRect(kBand);
    form.JpegBox->OnSelectBand();
    QCoreApplication::processEvents();
    const bool undoFirst = state.range(0) != 0;
    for (auto _ : state) {
        form.ActionExecute(korimo::mtFLMask);
        QCoreApplication::processEvents();
        state.PauseTiming();
        // As the user tries a mask: undone before the next one, whose step then reuses
        // the bytes; or dropped, so every step takes fresh pages.
        if (undoFirst)
            form.UndoBtnClick();
        else
            form.Undo.DropAllUndo();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FLButtonInWindow)
    ->Name("BM_FLButtonInWindow/vs:BM_FLMaskEngine")
    ->Arg(1)
    ->Unit(benchmark::kMillisecond);
// The first mask on a picture: its undo step on fresh pages.
BENCHMARK(BM_FLButtonInWindow)
    ->Name("BM_FLButtonInWindowFreshUndo/vs:BM_FLMaskEngine")
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

void BM_FLMaskEngine(benchmark::State &state)
{
    EditWindow window;
    if (!window.ready()) {
        state.SkipWithError("not enough memory for the picture");
        return;
    }
    EditImage &doc = *window.form->Document;
    for (auto _ : state) {
        doc.WorkRect = kBand;
        doc.TakeSnapshot();
        korimo::ApplyFLMask(doc);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FLMaskEngine)->Unit(benchmark::kMillisecond);

} // namespace
