// The navigator: fitting, the frame that follows the view, dragging it to scroll and its
// corner to zoom; and the dock panel's early visibility report.
#include "controls/dock_panel.h"
#include "controls/image_scroll.h"
#include "controls/thumbnail.h"
#include "tests/controls/view_fixture.h"

#include <QMainWindow>

#include <cstring>

#include <gtest/gtest.h>

namespace korimo {
namespace {

void sendMouse(QWidget &w, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    // Moves carry no changed button, while presses and releases report the left button; held gives
    // the buttons still down after the event.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, QPointF(at), w.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(&w, &event);
}

// Hovers, presses, drags and releases with the left button.
void drag(QWidget &w, QPoint from, QPoint to)
{
    sendMouse(w, QEvent::MouseMove, from, Qt::NoButton);
    sendMouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton);
    sendMouse(w, QEvent::MouseMove, to, Qt::LeftButton);
    sendMouse(w, QEvent::MouseButtonRelease, to, Qt::NoButton);
}

TEST(ThumbNail, FitsThePictureAndCentresIt)
{
    struct Case
    {
        int width, height, border;
        int32_t pictureWidth, pictureHeight;
        int32_t scale;
        Rect viewPort;
    };
    // First case: 232 * 100 / 1600 = 14 and 128 * 100 / 1200 = 10, so the smaller, 10, wins. The
    // picture is shown at 160 x 120, centred at ((232 - 160) / 2, (128 - 120) / 2) = (36, 4), and
    // a border of 2 changes nothing. Third case: min(232, 256) = 232, giving 232 x 116 placed 6
    // pixels down.
    const Case cases[] = {
        { 232, 128, 0, 1600, 1200, 10, { 36, 4, 196, 124 } },
        { 232, 128, 2, 1600, 1200, 10, { 36, 4, 196, 124 } },
        { 232, 128, 0, 100, 50, 232, { 0, 6, 232, 122 } }, // small pictures are enlarged
        // More than 100 times wider: scale 0 passes values through unchanged.
        { 232, 128, 0, 24000, 10, 0, { -11884, 59, 12116, 69 } },
    };
    for (const Case &c : cases) {
        DisplayBuffer surface;
        ASSERT_TRUE(surface.allocate(c.pictureWidth, c.pictureHeight));
        TThumbNail navigator;
        navigator.resize(c.width, c.height);
        navigator.SetBorderWidth(c.border);
        navigator.SetBitmapHandle(&surface);
        // In the fourth case the width passes through as 24000, so the left edge is (232 - 24000)
        // / 2 = -11884, and the 10 rows sit at (128 - 10) / 2 = 59.
        EXPECT_EQ(navigator.NavScale(), c.scale) << c.pictureWidth;
        EXPECT_EQ(navigator.ViewPort(), c.viewPort) << c.pictureWidth;
        // In every case the origin is the viewport's top-left corner.
        EXPECT_EQ(navigator.Origin(), QPoint(c.viewPort.left, c.viewPort.top));
    }
}

// The destructor body runs before either member is destroyed, so the view drops its pointer before
// navigator, which is declared last and destroyed first, is gone.
struct ViewAndNavigator
{
    // A 1000 x 800 picture in a 400 x 300 view; a 500 x 400 navigator shows it at 50 %.
    ViewAndNavigator()
        : view(test::makeView(400, 300, 1000, 800))
    {
        // 500 * 100 / 1000 and 400 * 100 / 800 both give 50.
        navigator.resize(500, 400);
        view->SetThumbNail(&navigator);
    }
    ~ViewAndNavigator() { view->SetThumbNail(nullptr); }
    std::unique_ptr<TImageScroll> view;
    TThumbNail navigator;
};

TEST(ThumbNail, FrameFollowsTheView)
{
    ViewAndNavigator s;
    ASSERT_EQ(s.navigator.NavScale(), 50);
    // The frame is kept in picture coordinates, equal to the view's visible rectangle.
    EXPECT_EQ(s.navigator.BandBox(), s.view->GetViewRect());
    s.view->SetZoomSize(200);
    const Rect r = s.view->GetViewRect();
    EXPECT_EQ(s.navigator.BandBox(), r);
    // The corner box is a 32 x 32 square centred on the frame's bottom-right corner.
    EXPECT_EQ(s.navigator.CornerBox(),
        (Rect { r.right - 16, r.bottom - 16, r.right + 16, r.bottom + 16 }));
}

TEST(ThumbNail, DraggingTheFrameScrollsTheViewWithinThePicture)
{
    ViewAndNavigator s;
    drag(s.navigator, QPoint(20, 20), QPoint(70, 45)); // 50 and 25 navigator pixels
    // At 50 %, the 50 x 25 navigator pixels become a scroll of 100 x 50 picture pixels.
    EXPECT_EQ(s.view->GetHorzPosition(), 100);
    EXPECT_EQ(s.view->GetVertPosition(), 50);
    EXPECT_EQ(s.navigator.BandBox().left, 100);

    // A drag far past the corner is held where the frame's right and bottom edges meet the
    // picture's edges, at 1000 and 800.
    drag(s.navigator, QPoint(70, 45), QPoint(499, 399));
    const Rect band = s.navigator.BandBox();
    EXPECT_EQ(band.right, 1000);
    EXPECT_EQ(band.bottom, 800);
    EXPECT_FALSE(s.navigator.Dragging());
}

TEST(ThumbNail, CornerHandleZoomsTheViewByTheSizeOfTheNewFrame)
{
    struct Case
    {
        int32_t limit; // the view's limit, passed on to the navigator
        QPoint to; // navigator point the corner is dragged to
        int32_t zoom;
    };
    const Case cases[] = {
        { 1000, { 50, 25 }, 400 }, // 100 x 50 picture pixels: min(400, 600)
        { 1000, { 3, 3 }, 1000 }, // 6 x 6: 6666 and 5000, held at the navigator's limit
        { 10000, { 3, 3 }, 100 }, // 5000 is above 3200: the view ignores it
        { 10000, { 16, 12 }, 1250 }, // 32 x 24: min(1250, 1250)
        { 10000, { 16, 16 }, 930 }, // 32 x 32: 937 rounded down to 930
    };
    for (const Case &c : cases) {
        ViewAndNavigator s;
        s.view->SetZoomLimit(c.limit);
        // The drag starts at the frame's bottom-right corner converted to navigator pixels, where
        // the corner handle sits. The zoom is then the view size over the new frame size in
        // picture pixels: the smaller of 400 * 100 / width and 300 * 100 / height.
        const Rect r = s.navigator.GetScaledSize(s.navigator.BandBox());
        drag(s.navigator, QPoint(r.right, r.bottom), c.to);
        EXPECT_EQ(s.view->Zoom(), c.zoom) << c.to.x() << "," << c.to.y();
    }
}

TEST(ThumbNail, CornerZoomNeverGoesBelowTen)
{
    auto view = test::makeView(40, 30, 800, 600);
    TThumbNail navigator;
    navigator.resize(400, 300); // 50 %
    view->SetThumbNail(&navigator);
    const Rect r = navigator.GetScaledSize(navigator.BandBox());
    // The frame grows to 798 x 598 picture pixels. 40 * 100 / 798 and 30 * 100 / 598 are both 5,
    // which is lifted to 10.
    drag(navigator, QPoint(r.right, r.bottom), QPoint(399, 299)); // 40 * 100 / 798 = 5
    EXPECT_EQ(view->Zoom(), 10);
}

TEST(ThumbNail, LimitStaysWhenTheViewsWasSetBeforeAttaching)
{
    TImageScroll view;
    // Here the limit is set before SetThumbNail, and the navigator still reports 1000 rather than
    // 10000.
    view.SetZoomLimit(10000);
    TThumbNail navigator;
    view.SetThumbNail(&navigator);
    EXPECT_EQ(navigator.ZoomLimit(), 1000);
}

TEST(ThumbNail, PaintsTheViewsOwnSurface)
{
    ViewAndNavigator s;
    s.view->SetHPosition(500);
    s.view->SetVPosition(400); // frame away from the corner we look at
    // Every byte of all 800 rows is set to 0x40, so the whole picture becomes that grey before
    // UpdateView repaints it.
    std::memset(s.view->DisplayBits(), 0x40, size_t(s.view->GetLineWidth()) * 800);
    s.view->UpdateView();
    const QImage shown = s.navigator.grab().toImage();
    EXPECT_EQ(shown.pixel(10, 10), qRgb(0x40, 0x40, 0x40));
    // The frame is inverted over the picture.
    const Rect frame = s.navigator.GetScaledSize(s.navigator.BandBox());
    // Inversion turns 0x40 into 0xFF - 0x40 = 0xBF. The point checked lies 5 pixels down the
    // frame's left edge.
    EXPECT_EQ(shown.pixel(frame.left, frame.top + 5), qRgb(0xBF, 0xBF, 0xBF));
}

TEST(ThumbNail, ViewUpdatesReachTheNavigator)
{
    ViewAndNavigator s;
    s.navigator.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&s.navigator));
    // Paints left over from showing are flushed before the filter goes in, so only the update
    // below is recorded.
    QCoreApplication::processEvents();
    QRegion painted;
    struct Recorder : QObject
    {
        QRegion *painted;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                *painted += static_cast<QPaintEvent *>(e)->region();
            // Returning false lets the navigator still handle each paint.
            return false;
        }
    } recorder;
    recorder.painted = &painted;
    s.navigator.installEventFilter(&recorder);
    s.view->UpdateRect({ 600, 400, 700, 500 });
    QCoreApplication::processEvents();
    // The picture rectangle 600..700 x 400..500 scales at 50 % to 300..350 x 200..250. The
    // repainted area reaches one pixel further on each side, from 299 to 350.
    EXPECT_EQ(painted.boundingRect(), QRect(299, 199, 52, 52));
}

TEST(DockPanel, VisibilityChangeIsReportedBeforeItHappens)
{
    QMainWindow window;
    auto *panel = new TDockPanel(QStringLiteral("編集パネル"), &window);
    window.addDockWidget(Qt::RightDockWidgetArea, panel);
    window.show();
    std::vector<bool> seen;
    QObject::connect(panel, &TDockPanel::OnVisibleChange,
        [&](TDockPanel *sender) { seen.push_back(sender->isVisible()); });
    panel->hide();
    panel->hide(); // no change, no report
    panel->show();
    panel->close();
    // The first hide reports true and show reports false. Close, coming after the panel was shown
    // again, reports true.
    EXPECT_EQ(seen, (std::vector<bool> { true, false, true }));
}

} // namespace
} // namespace korimo
