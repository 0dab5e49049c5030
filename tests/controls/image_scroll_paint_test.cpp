// What the view puts on the screen: the picture scaled nearest-neighbour, the inverted
// band, the background beside the picture, the events of a paint, and how little is
// repainted when only the band changes.
#include "controls/image_scroll.h"
#include "tests/controls/view_fixture.h"

#include <QPaintEvent>
#include <QPixmap>
#include <QScrollBar>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace korimo {
namespace {

// Pixmap stores B, G, R, while qRgb takes R, G, B, so the bytes are read in reverse.
QRgb pictureColor(const Pixmap &p, int x, int y)
{
    const uint8_t *px = p.row(y) + size_t(x) * 3;
    return qRgb(px[2], px[1], px[0]);
}

// Grabbing the viewport captures only the picture area, without the scroll bars.
QImage screenOf(TImageScroll &view)
{
    return view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Records the region of every paint of a widget.
class PaintRecorder : public QObject
{
public:
    explicit PaintRecorder(QWidget *widget) { widget->installEventFilter(this); }
    QRegion painted;
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent *>(event)->region();
        // Returning false lets the paint go ahead; the filter only adds up the painted regions.
        return false;
    }
};

TEST(ImageScrollPaint, ShowsThePictureNearestNeighbourAtEveryZoom)
{
    const Pixmap picture = test::noisePicture(300, 200, 7);
    for (int32_t zoom : { 25, 100, 200, 300 }) {
        TImageScroll view;
        view.resize(160, 120);
        view.SetImage(picture);
        view.SetZoomSize(zoom);
        view.SetHPosition(10);
        view.SetVPosition(20);
        const QImage screen = screenOf(view);
        // The scroll bars are read back rather than computed, because at zoom 25 the 75 x 50
        // picture fits and no scrolling happens. Their values are in screen pixels: at zoom 200,
        // position 10 is 20.
        const int h = view.horizontalScrollBar()->value();
        const int v = view.verticalScrollBar()->value();
        for (const QPoint c : { QPoint(0, 0), QPoint(1, 0), QPoint(17, 33), QPoint(70, 45) }) {
            // The expected picture pixel is truncated as (client + scroll) * 100 / zoom. For
            // example, at zoom 200, client x 17 with scroll 20 gives 37 * 100 / 200 = 18.
            const int x = (c.x() + h) * 100 / zoom;
            const int y = (c.y() + v) * 100 / zoom;
            ASSERT_LT(x, 300);
            ASSERT_LT(y, 200);
            EXPECT_EQ(screen.pixel(c), pictureColor(picture, x, y))
                << "zoom " << zoom << " at " << c.x() << "," << c.y();
        }
    }
}

TEST(ImageScrollPaint, EveryPixelOfAnUnpaddedPictureIsShown)
{
    // 4 pixels are 12 bytes: no row padding, so the top row's last pixel ends the surface.
    const Pixmap picture = test::noisePicture(4, 3, 9);
    TImageScroll view;
    view.resize(40, 30);
    view.SetImage(picture);
    const QImage screen = screenOf(view);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 4; ++x)
            EXPECT_EQ(screen.pixel(x, y), pictureColor(picture, x, y)) << x << "," << y;
}

TEST(ImageScrollPaint, BackgroundBesideTheSmallPicture)
{
    TImageScroll view;
    view.resize(100, 80);
    view.SetImage(test::flatPicture(20, 10, 0, 0, 255));
    const QImage screen = screenOf(view);
    const QRgb background = view.palette().color(QPalette::Window).rgb();
    // flatPicture(20, 10, 0, 0, 255) is red. (19, 9) is its last pixel, while (20, 5) and (5, 10)
    // lie just beside it and show the Window colour.
    EXPECT_EQ(screen.pixel(19, 9), qRgb(255, 0, 0));
    EXPECT_EQ(screen.pixel(20, 5), background);
    EXPECT_EQ(screen.pixel(5, 10), background);
}

TEST(ImageScrollPaint, BandIsInvertedOnItsOutlineOnly)
{
    TImageScroll view;
    view.resize(100, 80);
    view.SetImage(test::flatPicture(60, 40, 0x10, 0x20, 0x30));
    view.SetBandRect({ 2, 3, 10, 12 });
    const QImage screen = screenOf(view);
    const QRgb plain = qRgb(0x30, 0x20, 0x10);
    // Inversion flips every channel: 0x30, 0x20 and 0x10 become 0xCF, 0xDF and 0xEF.
    const QRgb inverted = qRgb(0xCF, 0xDF, 0xEF);
    // The outline includes the right and bottom coordinates, so (10, 12) is on it. Edge midpoints
    // such as (6, 3) are inverted too.
    for (const QPoint p :
        { QPoint(2, 3), QPoint(10, 3), QPoint(10, 12), QPoint(2, 12), QPoint(6, 3), QPoint(2, 7) })
        EXPECT_EQ(screen.pixel(p), inverted) << p.x() << "," << p.y();
    // Pixels inside, just outside and left of the band keep the picture's colour.
    for (const QPoint p : { QPoint(5, 7), QPoint(11, 7), QPoint(6, 13), QPoint(1, 3) })
        EXPECT_EQ(screen.pixel(p), plain) << p.x() << "," << p.y();

    view.BandClear();
    EXPECT_EQ(screenOf(view).pixel(2, 3), plain);
}

TEST(ImageScrollPaint, BandChangesRepaintOnlyTheOutlines)
{
    auto view = test::makeShownView(300, 200, 200, 150);
    ASSERT_TRUE(view);
    // Earlier paints are flushed before recording, so only paints caused by the band are
    // collected.
    QCoreApplication::processEvents();
    PaintRecorder recorder(view->viewport());
    view->SetBandRect({ 20, 20, 120, 100 });
    QCoreApplication::processEvents();
    EXPECT_TRUE(recorder.painted.contains(QPoint(20, 20)));
    EXPECT_TRUE(recorder.painted.contains(QPoint(120, 100)));
    // The interior (70, 60) of the new band is not repainted.
    EXPECT_FALSE(recorder.painted.contains(QPoint(70, 60)));

    recorder.painted = QRegion();
    view->UpdateRect({ 50, 50, 60, 60 });
    QCoreApplication::processEvents();
    // UpdateRect repaints from one pixel left of and above the given left and top, through the
    // right and bottom edges.
    EXPECT_EQ(recorder.painted.boundingRect(), QRect(QPoint(49, 49), QPoint(60, 60)));
}

TEST(ImageScrollPaint, PaintReportsItselfAndANewScrollPosition)
{
    auto view = test::makeShownView(300, 200, 1000, 800);
    ASSERT_TRUE(view);
    QSignalSpy painted(view.get(), &TImageScroll::OnPaint);
    QSignalSpy scrolled(view.get(), &TImageScroll::OnScroll);
    view->SetZoomSize(200);
    view->SetHPosition(150);
    view->SetVPosition(40);
    view->viewport()->repaint();
    EXPECT_GE(painted.count(), 1);
    ASSERT_GE(scrolled.count(), 1);
    // OnScroll reports picture positions, 150 and 40, even at zoom 200.
    EXPECT_EQ(scrolled.last().at(1).toInt(), 150);
    EXPECT_EQ(scrolled.last().at(2).toInt(), 40);

    const int reports = scrolled.count();
    // A paint with an unchanged position emits no new OnScroll.
    view->viewport()->repaint(); // same position: nothing new to report
    EXPECT_EQ(scrolled.count(), reports);
}

} // namespace
} // namespace korimo
