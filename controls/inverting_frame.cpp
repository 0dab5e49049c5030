/*
 * Builds the outlines that inverting drawing uses and the regions a repaint must cover to clear
 * them again. Corners are normalized first, so either order works. A frame is cut into disjoint
 * one-pixel strips, because RasterOp_NotDestination applied twice to a pixel would restore it.
 * Each region function covers the same pixels its matching draw function touches.
 */
#include "controls/inverting_frame.h"

#include "controls/band_geometry.h"

#include <QPainter>
#include <QVector>

namespace korimo {

namespace {

// Disjoint strips, so no pixel is inverted twice where the sides meet.
QVector<QRect> frameStrips(const Rect &corners)
{
    // Top row first, the bottom row only when it is a different row, and the side columns only
    // between them. Example: corners (2,5) and (6,8) give rows y=5 and y=8 for x=2..6, then
    // columns x=2 and x=6 for y=6..7.
    const Rect r = normalizedRect(corners);
    QVector<QRect> strips;
    strips.append(QRect(QPoint(r.left, r.top), QPoint(r.right, r.top)));
    if (r.bottom > r.top)
        strips.append(QRect(QPoint(r.left, r.bottom), QPoint(r.right, r.bottom)));
    if (r.bottom > r.top + 1) {
        strips.append(QRect(QPoint(r.left, r.top + 1), QPoint(r.left, r.bottom - 1)));
        // A frame one pixel wide would otherwise get the same column twice.
        if (r.right > r.left)
            strips.append(QRect(QPoint(r.right, r.top + 1), QPoint(r.right, r.bottom - 1)));
    }
    return strips;
}

QRect boundsOf(const Rect &corners)
{
    const Rect r = normalizedRect(corners);
    return QRect(QPoint(r.left, r.top), QPoint(r.right, r.bottom));
}

} // namespace

QRegion frameRegion(const Rect &corners)
{
    QRegion region;
    for (const QRect &strip : frameStrips(corners))
        region += strip;
    return region;
}

void drawInvertedFrame(QPainter &painter, const Rect &corners)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    for (const QRect &strip : frameStrips(corners))
        painter.fillRect(strip, Qt::black);
    painter.restore();
}

QRegion ellipseRegion(const Rect &corners)
{
    // The ellipse bounds grown by one pixel on every side.
    return QRegion(boundsOf(corners).adjusted(-1, -1, 1, 1));
}

void drawInvertedEllipse(QPainter &painter, const Rect &corners)
{
    painter.save();
    painter.setCompositionMode(QPainter::RasterOp_NotDestination);
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(QPen(Qt::black, 0));
    painter.setBrush(Qt::NoBrush);
    const QRect bounds = boundsOf(corners);
    // Width and height minus one make the drawn ellipse end on the right and bottom pixels, which
    // boundsOf includes.
    painter.drawEllipse(
        QRectF(bounds.left(), bounds.top(), bounds.width() - 1, bounds.height() - 1));
    painter.restore();
}

QRect grownByOne(const Rect &rect)
{
    const Rect r = normalizedRect(rect);
    return QRect(r.left - 1, r.top - 1, r.width() + 2, r.height() + 2);
}

} // namespace korimo
