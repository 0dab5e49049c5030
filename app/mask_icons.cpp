/*
 * Paints the edit panel's mask and filter icons with QPainter and builds QIcons from them. Most
 * pictures start from the same small landscape, drawn by drawScene, and show what the operation
 * does to it; frame draws the common border. iconFrom runs a drawing callback twice, at device
 * pixel ratios 1 and 2, so each icon holds a 20-pixel and a 40-pixel bitmap of the same drawing.
 * maskButtonIcon chooses the drawing by mask tag, and colourSwatchIcon uses the same path for the
 * brush colour.
 */
#include "app/mask_icons.h"

#include "app/mask_commands.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QRandomGenerator>

#include <cmath>

namespace korimo {

namespace {

constexpr int kSide = kMaskIconSide;

const QColor kInk(40, 40, 40);
const QColor kSky(110, 170, 230);
const QColor kSun(240, 190, 50);
const QColor kGrass(90, 160, 70);
const QColor kRed(210, 60, 50);

// A tiny landscape, the picture every icon transforms.
void drawScene(QPainter &p, const QRectF &r, bool inverted = false)
{
    // With inverted set, each channel becomes 255 minus itself; the invert icon uses this for its
    // right half.
    auto c = [inverted](const QColor &colour) {
        return inverted ? QColor(255 - colour.red(), 255 - colour.green(), 255 - colour.blue())
                        : colour;
    };
    p.fillRect(r, c(kSky));
    // Grass fills the lower 38%: in the 18-unit square at (1,1) it starts at y 12.16. The sun's
    // diameter is 32% of the width, 5.76 units.
    p.fillRect(
        QRectF(r.left(), r.top() + r.height() * 0.62, r.width(), r.height() * 0.38), c(kGrass));
    p.setPen(Qt::NoPen);
    p.setBrush(c(kSun));
    const qreal d = r.width() * 0.32;
    p.drawEllipse(QRectF(r.left() + r.width() * 0.15, r.top() + r.height() * 0.12, d, d));
}

void frame(QPainter &p, const QRectF &r)
{
    p.setPen(QPen(kInk, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r);
}

void drawLetters(QPainter &p, const QString &text, const QColor &back)
{
    p.fillRect(QRectF(1, 1, kSide - 2, kSide - 2), back);
    frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
    QFont font = p.font();
    font.setBold(true);
    // Text longer than two characters gets 8 pixels so it fits the 18-unit square; the CP icon's
    // two letters get 10.
    font.setPixelSize(text.size() > 2 ? 8 : 10);
    p.setFont(font);
    p.setPen(Qt::white);
    p.drawText(QRectF(0, 0, kSide, kSide), Qt::AlignCenter, text);
}

// Four blocks of the scene exchanged and inverted, as the block masks do.
void drawScrambledBlocks(QPainter &p, const QString &label, const QColor &labelBack)
{
    const QRectF whole(1, 1, kSide - 2, kSide - 2);
    QPixmap scene(kSide, kSide);
    {
        QPainter s(&scene);
        drawScene(s, whole);
    }
    const qreal h = (kSide - 2) / 2.0;
    const QRectF quarter[4]
        = { { 1, 1, h, h }, { 1 + h, 1, h, h }, { 1, 1 + h, h, h }, { 1 + h, 1 + h, h, h } };
    // Quarter i takes quarter 3 - i, the diagonally opposite one, so the top-left shows the
    // bottom-right corner, inverted. Each quarter is 9 units, half the 18-unit inner square.
    const int from[4] = { 3, 2, 1, 0 };
    for (int i = 0; i < 4; ++i) {
        QImage part = scene.copy(quarter[from[i]].toRect()).toImage();
        part.invertPixels();
        p.drawImage(quarter[i], part);
    }
    frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
    QFont font = p.font();
    font.setBold(true);
    font.setPixelSize(9);
    p.setFont(font);
    const QRectF tag(kSide - 13, kSide - 10, 12, 9);
    p.fillRect(tag, labelBack);
    p.setPen(Qt::white);
    p.drawText(tag, Qt::AlignCenter, label);
}

void drawArrow(QPainter &p, QPointF a, QPointF b)
{
    p.setPen(QPen(kInk, 1.5));
    p.drawLine(a, b);
    // Unit direction of the shaft; the head's back corners lie 3.5 units behind the tip and 2.5 to
    // either side of the line.
    const QPointF dir = (b - a) / std::hypot(b.x() - a.x(), b.y() - a.y());
    const QPointF normal(-dir.y(), dir.x());
    QPolygonF head({ b, b - dir * 3.5 + normal * 2.5, b - dir * 3.5 - normal * 2.5 });
    p.setBrush(kInk);
    p.setPen(Qt::NoPen);
    p.drawPolygon(head);
}

void drawFlip(QPainter &p, bool horizontal)
{
    const QRectF whole(1, 1, kSide - 2, kSide - 2);
    p.save();
    if (horizontal) {
        // Translate then scale mirrors about the icon's centre line, x becoming 20 minus x, so the
        // scene's 1..19 span lands back on itself.
        p.translate(kSide, 0);
        p.scale(-1, 1);
    } else {
        p.translate(0, kSide);
        p.scale(1, -1);
    }
    drawScene(p, whole);
    // Restoring before the frame and arrow keeps them unmirrored.
    p.restore();
    frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
    if (horizontal)
        drawArrow(p, QPointF(4, 10), QPointF(17, 10));
    else
        drawArrow(p, QPointF(10, 4), QPointF(10, 17));
}

// Stripes of the scene reversed, like glass ribs.
void drawGlass(QPainter &p, bool columns)
{
    const QRectF whole(1, 1, kSide - 2, kSide - 2);
    QPixmap scene(kSide, kSide);
    {
        QPainter s(&scene);
        drawScene(s, whole);
    }
    // Reads only from the untouched src, so pixels already swapped in out are never read a second
    // time.
    const QImage src = scene.toImage();
    QImage out = src;
    constexpr int run = 4;
    for (int a = 1; a + run <= kSide - 1; a += run) {
        for (int k = 0; k < run; ++k) {
            for (int b = 1; b < kSide - 1; ++b) {
                if (columns)
                    out.setPixel(b, a + k, src.pixel(b, a + run - 1 - k));
                else
                    out.setPixel(a + k, b, src.pixel(a + run - 1 - k, b));
            }
        }
    }
    p.drawImage(0, 0, out);
    p.setPen(QPen(QColor(255, 255, 255, 150), 1));
    // Faint white lines at 5, 9, 13 and 17 mark the run borders.
    for (int a = 1 + run; a < kSide - 1; a += run) {
        if (columns)
            p.drawLine(QPointF(1, a), QPointF(kSide - 1, a));
        else
            p.drawLine(QPointF(a, 1), QPointF(a, kSide - 1));
    }
    frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
}

void drawWave(QPainter &p, bool vertical)
{
    const QRectF whole(1, 1, kSide - 2, kSide - 2);
    drawScene(p, whole);
    QPainterPath path;
    for (int i = 0; i <= 16; ++i) {
        const qreal t = 2 + i;
        // Points run from 2 to 18 along one axis and swing between 6 and 14 on the other. For
        // example, i = 2 gives sin 1.6, about 1, so 14.
        const qreal s = 10 + 4 * std::sin(i * 0.8);
        const QPointF pt = vertical ? QPointF(t, s) : QPointF(s, t);
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    p.setBrush(Qt::NoBrush);
    // A wide white stroke under a thinner blue one keeps the wave visible over sky and grass
    // alike.
    p.setPen(QPen(Qt::white, 3));
    p.drawPath(path);
    p.setPen(QPen(QColor(20, 60, 140), 1.5));
    p.drawPath(path);
    frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
}

void paintMaskIcon(QPainter &p, int tag)
{
    const QRectF whole(1, 1, kSide - 2, kSide - 2);
    switch (tag) {
    case mtCPMask:
        drawLetters(p, QStringLiteral("CP"), QColor(150, 50, 150));
        break;
    case mtFLMask:
        drawScrambledBlocks(p, QStringLiteral("FL"), QColor(40, 90, 170));
        break;
    case mtQ0Mask:
        drawScrambledBlocks(p, QStringLiteral("Q0"), QColor(170, 70, 30));
        break;
    case mtInvert: {
        drawScene(p, whole);
        p.save();
        // Clips to the right half, x from 10, so the inverted scene covers only that side.
        p.setClipRect(QRectF(kSide / 2.0, 1, kSide / 2.0 - 1, kSide - 2));
        drawScene(p, whole, true);
        p.restore();
        frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
        break;
    }
    case mtRotateChannels: {
        const QColor dots[3] = { QColor(220, 40, 40), QColor(40, 170, 40), QColor(40, 80, 220) };
        const QPointF at[3] = { { 10, 4.5 }, { 15.5, 14 }, { 4.5, 14 } };
        p.setPen(QPen(kInk, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(4, 4, 12, 12));
        for (int i = 0; i < 3; ++i) {
            p.setBrush(dots[i]);
            p.drawEllipse(at[i], 3.5, 3.5);
        }
        break;
    }
    case mtFlipHorizontal:
        drawFlip(p, true);
        break;
    case mtFlipVertical:
        drawFlip(p, false);
        break;
    case mtWinMask: {
        // Four small panes shuffled.
        const QColor panes[4] = { kRed, kGrass, kSky.darker(120), kSun };
        const int order[4] = { 2, 0, 3, 1 };
        for (int i = 0; i < 4; ++i) {
            // Panes are 8 units wide, 8.5 apart, in a 2 by 2 grid; order picks which colour each
            // pane gets.
            const qreal x = 1.5 + (i % 2) * 8.5;
            const qreal y = 1.5 + (i / 2) * 8.5;
            p.setPen(QPen(kInk, 1));
            p.setBrush(panes[order[i]]);
            p.drawRect(QRectF(x, y, 8, 8));
        }
        break;
    }
    case mtGlassColumns:
        drawGlass(p, true);
        break;
    case mtGlassRows:
        drawGlass(p, false);
        break;
    case mtMosaic: {
        const QColor cells[4][4] = {
            { kSky, kSun, kSky, kSky },
            { kSun.darker(110), kSun, kSky.lighter(110), kSky },
            { kGrass, kGrass.lighter(120), kGrass, kGrass.darker(110) },
            { kGrass.darker(120), kGrass, kGrass.darker(110), kGrass },
        };
        for (int y = 0; y < 4; ++y)
            for (int x = 0; x < 4; ++x)
                p.fillRect(QRectF(1 + x * 4.5, 1 + y * 4.5, 4.5, 4.5), cells[y][x]);
        frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
        break;
    }
    case mtNoise: {
        p.fillRect(whole, QColor(128, 128, 128));
        // A fixed seed gives the same dots on every run. The three bounded calls per dot (colour,
        // then x, then y) must stay in this order to keep the picture.
        QRandomGenerator dots(7);
        for (int i = 0; i < 90; ++i) {
            const int v = dots.bounded(3);
            p.fillRect(QRectF(1 + dots.bounded(kSide - 2), 1 + dots.bounded(kSide - 2), 1.5, 1.5),
                v == 0       ? Qt::white
                    : v == 1 ? Qt::black
                             : QColor(80, 80, 80));
        }
        frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
        break;
    }
    case mtEmboss: {
        p.fillRect(whole, QColor(128, 128, 128));
        p.setPen(QPen(Qt::white, 1.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(5, 5, 10, 10));
        p.setPen(QPen(QColor(50, 50, 50), 1.5));
        // Qt arc angles are in sixteenths of a degree. Starting at -45 degrees and running 180
        // counterclockwise, the dark stroke covers the lower right over the top to the upper left,
        // leaving the lower-left half white.
        p.drawArc(QRectF(5, 5, 10, 10), -45 * 16, 180 * 16);
        frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
        break;
    }
    case mtBlur: {
        p.fillRect(whole, kSky);
        // Radius 8 around the centre: the sun colour in the middle fades to sky at the edge.
        QRadialGradient glow(QPointF(10, 10), 8);
        glow.setColorAt(0, kSun);
        glow.setColorAt(0.5, kSun.lighter(110));
        glow.setColorAt(1, kSky);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawEllipse(QRectF(2, 2, 16, 16));
        frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
        break;
    }
    case mtSharpen: {
        p.fillRect(whole, kSky.lighter(115));
        p.setPen(QPen(kInk, 1));
        p.setBrush(kSun);
        p.drawPolygon(QPolygonF({ { 10, 2.5 }, { 12, 8 }, { 17.5, 10 }, { 12, 12 }, { 10, 17.5 },
            { 8, 12 }, { 2.5, 10 }, { 8, 8 } }));
        frame(p, QRectF(1.5, 1.5, kSide - 3, kSide - 3));
        break;
    }
    case mtWaveVertical:
        drawWave(p, true);
        break;
    case mtWaveHorizontal:
        drawWave(p, false);
        break;
    default:
        break;
    }
}

QIcon iconFrom(const std::function<void(QPainter &)> &draw)
{
    QIcon icon;
    for (const int scale : { 1, 2 }) {
        QPixmap pixmap(kSide * scale, kSide * scale);
        // The ratio lets every drawing use 20-unit coordinates while the second pixmap has 40
        // physical pixels.
        pixmap.setDevicePixelRatio(scale);
        // A new QPixmap's contents are undefined, so it is cleared to transparent; a tag with no
        // case therefore gives a blank icon.
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setRenderHint(QPainter::Antialiasing);
        draw(p);
        // The painter must end before the pixmap is handed to the icon.
        p.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace

QIcon maskButtonIcon(int tag)
{
    return iconFrom([tag](QPainter &p) { paintMaskIcon(p, tag); });
}

QIcon colourSwatchIcon(const QColor &colour)
{
    return iconFrom([colour](QPainter &p) {
        p.setPen(QPen(kInk, 1));
        p.setBrush(colour);
        // The 2.5 inset keeps the 1-unit outline on pixel centres, with corners of radius 3.
        p.drawRoundedRect(QRectF(2.5, 2.5, kSide - 5, kSide - 5), 3, 3);
    });
}

} // namespace korimo
