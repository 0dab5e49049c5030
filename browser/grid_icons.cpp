/*
 * Paints the grid's three pictures with antialiasing onto transparent 32 × 32 pixmaps. makeIcon
 * picks the drawing for an enum value, and gridIcon builds all three once, into a static array,
 * and hands out references to them.
 */
#include "browser/grid_icons.h"

#include <QPainter>
#include <QPainterPath>

namespace korimo {

namespace {

constexpr int kSide = 32;
const QColor kInk(40, 40, 40);

void drawCaution(QPainter &p)
{
    QPainterPath triangle;
    // Half-pixel insets keep the 1.5-pixel outline inside the 32-pixel square.
    triangle.moveTo(16, 2.5);
    triangle.lineTo(30.5, 28.5);
    triangle.lineTo(1.5, 28.5);
    triangle.closeSubpath();
    p.setPen(QPen(kInk, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(250, 205, 40));
    p.drawPath(triangle);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    QPainterPath bar;
    // The exclamation bar narrows from 3.6 pixels at the top to 1.8 at the bottom, with the dot
    // below it.
    bar.moveTo(14.2, 10);
    bar.lineTo(17.8, 10);
    bar.lineTo(16.9, 21);
    bar.lineTo(15.1, 21);
    bar.closeSubpath();
    p.drawPath(bar);
    p.drawEllipse(QPointF(16, 24.6), 1.9, 1.9);
}

void drawFilm(QPainter &p)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(QColor(45, 45, 50));
    p.drawRoundedRect(QRectF(3.5, 1.5, 25, 29), 2, 2);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(235, 235, 225));
    for (int k = 0; k < 6; ++k) {
        // Six holes on each side, 4.7 apart: the last starts at 3.5 + 5 × 4.7 = 27 and ends at
        // 29.6, inside the strip's bottom edge at 30.5.
        p.drawRect(QRectF(5, 3.5 + k * 4.7, 2.5, 2.6));
        p.drawRect(QRectF(24.5, 3.5 + k * 4.7, 2.5, 2.6));
    }
    const QColor frames[] = { QColor(120, 180, 230), QColor(240, 170, 90), QColor(130, 200, 120) };
    for (int k = 0; k < 3; ++k) {
        p.setBrush(frames[k]);
        p.drawRect(QRectF(9.5, 3 + k * 9, 13, 7.5));
    }
}

void drawMusic(QPainter &p)
{
    const QColor note(40, 80, 160);
    p.setPen(Qt::NoPen);
    p.setBrush(note);
    // Each note head is an ellipse turned by -20 degrees about its own centre; save and restore
    // keep the turn from reaching the stems.
    p.save();
    p.translate(9, 25);
    p.rotate(-20);
    p.drawEllipse(QRectF(-5, -3.5, 10, 7));
    p.restore();
    p.save();
    p.translate(23, 21);
    p.rotate(-20);
    p.drawEllipse(QRectF(-5, -3.5, 10, 7));
    p.restore();
    p.setPen(QPen(note, 2.2, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(13.2, 23.5), QPointF(13.2, 6));
    p.drawLine(QPointF(27.2, 19.5), QPointF(27.2, 2));
    p.setPen(QPen(note, 4.5, Qt::SolidLine, Qt::FlatCap));
    p.drawLine(QPointF(13.2, 8), QPointF(27.2, 4));
}

QPixmap makeIcon(GridIcon which)
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    switch (which) {
    case GridIcon::Caution:
        drawCaution(p);
        break;
    case GridIcon::Film:
        drawFilm(p);
        break;
    case GridIcon::Music:
        drawMusic(p);
        break;
    }
    return pixmap;
}

} // namespace

const QPixmap &gridIcon(GridIcon which)
{
    // The order must follow the enum's, since the enum value is the array index; the
    // function-local static is built on the first call.
    static const QPixmap icons[]
        = { makeIcon(GridIcon::Caution), makeIcon(GridIcon::Film), makeIcon(GridIcon::Music) };
    return icons[int(which)];
}

} // namespace korimo
