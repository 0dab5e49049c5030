/*
 * Paints a QLabel as nested frames, each drawn by frame3D, which shrinks the rectangle for the
 * next. The order is outer bevel, a face-coloured border, then inner bevel, followed by a face
 * fill and the text inset by the text border. The setters store a value and repaint. The mouse
 * handlers turn a left press and release inside the widget into OnClick, and a left double click
 * into OnDblClick.
 */
#include "controls/bevel_label.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace korimo {

namespace {

// A frame of the given width, shrinking r by it: top and left in one colour, bottom and
// right in the other, which also takes the top-right and bottom-left corners.
void frame3D(
    QPainter &painter, QRect &r, const QColor &topLeft, const QColor &bottomRight, int width)
{
    // Each pass draws one-pixel lines and shrinks r by one on every side. The loop stops once r is
    // used up, so a wide frame on a small label never draws negative sizes.
    for (int i = 0; i < width && r.width() > 0 && r.height() > 0; ++i) {
        // The top and left lines stop one pixel short, and the right column and bottom line fill
        // those corners in the other colour.
        painter.fillRect(QRect(r.left(), r.top(), r.width() - 1, 1), topLeft);
        painter.fillRect(QRect(r.left(), r.top() + 1, 1, r.height() - 2), topLeft);
        painter.fillRect(QRect(r.right(), r.top(), 1, r.height()), bottomRight);
        painter.fillRect(QRect(r.left(), r.bottom(), r.width() - 1, 1), bottomRight);
        r.adjust(1, 1, -1, -1);
    }
}

} // namespace

TBevelLabel::TBevelLabel(QWidget *parent)
    : QLabel(parent)
{
    setTextFormat(Qt::PlainText);
}

TBevelLabel::TBevelLabel(const QString &text, QWidget *parent)
    : TBevelLabel(parent)
{
    setText(text);
}

void TBevelLabel::SetBevelInner(TBevelCut cut)
{
    m_bevelInner = cut;
    update();
}

void TBevelLabel::SetBevelOuter(TBevelCut cut)
{
    m_bevelOuter = cut;
    update();
}

void TBevelLabel::SetBevelWidth(int width)
{
    // Negative widths are stored as 0, which draws no frame.
    m_bevelWidth = std::max(0, width);
    update();
}

void TBevelLabel::SetBorderWidth(int width)
{
    m_borderWidth = std::max(0, width);
    update();
}

void TBevelLabel::SetTextBorder(int width)
{
    m_textBorder = std::max(0, width);
    update();
}

void TBevelLabel::SetDownState(bool down)
{
    // A repeat of the current state returns here, keeping bevels a caller set by hand.
    if (down == m_down)
        return;
    m_down = down;
    m_bevelInner = down ? bvLowered : bvRaised;
    m_bevelOuter = bvNone;
    update();
}

void TBevelLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QRect r = rect();
    const QColor shadow = palette().color(QPalette::Dark);
    const QColor highlight = palette().color(QPalette::Light);
    const QColor face = palette().color(backgroundRole());
    // A lowered cut swaps the colours: shadow top-left and highlight bottom-right.
    const auto bevel = [&](TBevelCut cut) {
        if (cut == bvNone)
            return;
        const bool lowered = cut == bvLowered;
        frame3D(
            painter, r, lowered ? shadow : highlight, lowered ? highlight : shadow, m_bevelWidth);
    };
    bevel(m_bevelOuter);
    frame3D(painter, r, face, face, m_borderWidth);
    bevel(m_bevelInner);
    painter.fillRect(r, face);
    r.adjust(m_textBorder, m_textBorder, -m_textBorder, -m_textBorder);

    // Only the horizontal alignment goes to drawText; the vertical offset is worked out by hand
    // below.
    int flags = int(alignment() & Qt::AlignHorizontal_Mask) | Qt::TextExpandTabs;
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    const Qt::Alignment vertical = alignment() & Qt::AlignVertical_Mask;
    if (vertical != Qt::AlignTop && vertical != 0) {
        const int textHeight = painter.boundingRect(r, flags, text()).height();
        // Example: r 40 high and text 15 high give dy 26 for bottom alignment, and 13 when
        // centred.
        int dy = r.height() - textHeight + 1;
        if (vertical == Qt::AlignVCenter)
            dy /= 2;
        r.translate(0, dy);
    }
    painter.setPen(palette().color(foregroundRole()));
    painter.drawText(r, flags, text());
}

void TBevelLabel::mousePressEvent(QMouseEvent *event)
{
    // Records whether a left press began on this label, so the release can tell a click.
    m_pressed = event->button() == Qt::LeftButton;
    QLabel::mousePressEvent(event);
}

void TBevelLabel::mouseReleaseEvent(QMouseEvent *event)
{
    const bool click = m_pressed && event->button() == Qt::LeftButton
        && rect().contains(event->position().toPoint());
    m_pressed = false;
    QLabel::mouseReleaseEvent(event);
    if (click)
        emit OnClick(this);
}

void TBevelLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    // Clearing the press keeps the release after a double click from also emitting OnClick.
    m_pressed = false;
    if (event->button() == Qt::LeftButton)
        emit OnDblClick(this);
    QLabel::mouseDoubleClickEvent(event);
}

} // namespace korimo
