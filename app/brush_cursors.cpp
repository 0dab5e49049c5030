#include "app/brush_cursors.h"

#include "platform/screen_cursors.h"

#include <QPainter>
#include <QPixmap>

namespace korimo {

namespace {

constexpr int kSide = 32;

// Every cursor is black lines on a white outline, so it shows on any picture.
void strokeTwice(QPainter &p, const std::function<void()> &draw)
{
    p.setPen(QPen(Qt::white, 3, Qt::SolidLine, Qt::RoundCap));
    draw();
    p.setPen(QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap));
    draw();
}

QCursor makeCursor(const std::function<void(QPainter &)> &draw, int hotX, int hotY)
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    draw(p);
    p.end();
    return QCursor(pixmap, hotX, hotY);
}

void drawCross(QPainter &p)
{
    strokeTwice(p, [&] {
        p.drawLine(8, 1, 8, 15);
        p.drawLine(1, 8, 15, 8);
    });
}

} // namespace

void registerBrushCursors()
{
    // "BRUSH": a brush whose round tip is the hot spot.
    registerScreenCursor(crBrush,
        makeCursor(
            [](QPainter &p) {
                strokeTwice(p, [&] {
                    p.drawEllipse(QPointF(5, 5), 3.5, 3.5);
                    p.drawLine(8, 8, 22, 22);
                    p.drawLine(10, 7, 24, 21);
                });
            },
            5, 5));
    // "PENMASK": the cross of the region brush with a small dotted region.
    registerScreenCursor(crPenMask,
        makeCursor(
            [](QPainter &p) {
                drawCross(p);
                p.setPen(QPen(Qt::black, 1, Qt::DotLine));
                p.setBrush(QColor(0, 120, 255, 90));
                p.drawEllipse(QPointF(20, 20), 7, 7);
            },
            8, 8));
    // "BANDMASK": the cross with a dashed rectangle for the region band.
    registerScreenCursor(crBandMask,
        makeCursor(
            [](QPainter &p) {
                drawCross(p);
                p.setPen(QPen(Qt::black, 1, Qt::DashLine));
                p.setBrush(QColor(0, 120, 255, 90));
                p.drawRect(QRectF(13.5, 13.5, 14, 10));
            },
            8, 8));
}

} // namespace korimo
