// TImageScroll: the rubber band, the mouse and the keys.
//
// The band is inverted over the picture at paint time. Each change invalidates the old
// outline, changes the rectangle and invalidates the new one, so only those strips are
// repainted.
#include "controls/image_scroll.h"

#include "controls/band_geometry.h"
#include "controls/inverting_frame.h"
#include "controls/percent_scale.h"
#include "controls/thumbnail.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace korimo {

namespace {

// hoverBand uses the larger of these two margins, so at high zoom the edge zone never shrinks
// below 2 picture pixels.
constexpr int32_t kHoverMargin = 4; // screen pixels
constexpr int32_t kMinHoverMargin = 2; // picture pixels

Rect cornersOf(const QPoint &a, const QPoint &b)
{
    return { a.x(), a.y(), b.x(), b.y() };
}

QPoint clientPoint(const QMouseEvent *event)
{
    return event->position().toPoint();
}

} // namespace

void TImageScroll::SetBandType(TBandType type)
{
    // The band is cleared under the old type, so its old outline shape is the one repainted away.
    if (type == m_bandType)
        return;
    BandClear();
    m_bandType = type;
}

void TImageScroll::SetAutoBand(bool on)
{
    if (on == m_autoBand)
        return;
    BandClear();
    m_autoBand = on;
}

void TImageScroll::SetXBound(int32_t step)
{
    // Steps of zero or less become 1, which keeps the remainders in BandScaled and resizeBand from
    // dividing by zero.
    m_xBound = step > 0 ? step : 1;
}

void TImageScroll::SetYBound(int32_t step)
{
    m_yBound = step > 0 ? step : 1;
}

void TImageScroll::SetBound(int32_t x, int32_t y)
{
    SetXBound(x);
    SetYBound(y);
}

QPoint TImageScroll::BandScaled(int x, int y) const
{
    const QPoint p = ScaledBy(x, y);
    // Rounds down to the grid, e.g. xBound 8 and picture x 21 give 16. ScaledBy clamps, so the
    // values are never negative here.
    return QPoint(p.x() - p.x() % m_xBound, p.y() - p.y() % m_yBound);
}

void TImageScroll::invalidateBand()
{
    // A hidden or flat band drew nothing, so there is nothing to repaint. The region covers just
    // the outline strips, not the band's inside.
    if (!m_bandVisible || m_band.left == m_band.right || m_band.top == m_band.bottom)
        return;
    const Rect corners
        = cornersOf(ScreenAt(m_band.left, m_band.top), ScreenAt(m_band.right, m_band.bottom));
    viewport()->update(m_bandType == btEllipse ? ellipseRegion(corners) : frameRegion(corners));
}

void TImageScroll::drawBand(QPainter &painter) const
{
    // A flat band draws nothing, in step with invalidateBand.
    if (m_band.left == m_band.right || m_band.top == m_band.bottom)
        return;
    const Rect corners
        = cornersOf(ScreenAt(m_band.left, m_band.top), ScreenAt(m_band.right, m_band.bottom));
    if (m_bandType == btEllipse)
        drawInvertedEllipse(painter, corners);
    else
        drawInvertedFrame(painter, corners);
}

void TImageScroll::SetTopLeft(int x, int y)
{
    invalidateBand();
    // The band stays hidden until DrawRect gives it its second corner; for now both corners are
    // the anchor.
    m_bandVisible = false;
    const QPoint p = BandScaled(x, y);
    m_band = { p.x(), p.y(), p.x(), p.y() };
}

void TImageScroll::DrawRect(int x, int y)
{
    invalidateBand();
    const QPoint p = BandScaled(x, y);
    m_band.right = p.x();
    m_band.bottom = p.y();
    // Only right and bottom follow the mouse, so dragging up or left leaves the band inverted
    // until GetSelRect normalises it.
    m_bandVisible = true;
    invalidateBand();
}

void TImageScroll::SetBandRect(const Rect &rect)
{
    invalidateBand();
    m_band = rect;
    m_bandVisible = true;
    invalidateBand();
}

void TImageScroll::BandClear()
{
    invalidateBand();
    m_bandVisible = false;
    m_bandHit = 0;
    setViewCursor(m_defaultCursor);
}

Rect TImageScroll::GetSelRect()
{
    // A hidden band reads as empty. A result with no width or height also hides the band and
    // clears the hover state, so this getter changes state.
    const Rect r = normalizedRect(m_bandVisible ? m_band : Rect());
    if (r.width() == 0 || r.height() == 0) {
        m_bandVisible = false;
        m_bandHit = 0;
    }
    return r;
}

void TImageScroll::UpdateRect(const Rect &rect)
{
    const QPoint a = ScreenAt(rect.left, rect.top);
    const QPoint b = ScreenAt(rect.right, rect.bottom);
    // Grown by one pixel so that partly covered screen pixels at the edges repaint too.
    viewport()->update(grownByOne({ a.x(), a.y(), b.x(), b.y() }));
    if (m_thumbNail)
        m_thumbNail->UpdateRect(rect);
}

void TImageScroll::OnSelectBand()
{
    // Reported with no modifiers; active only when there is a surface and a visible band.
    emit OnSelected(this, Qt::NoModifier, HasSurface() && m_bandVisible);
}

void TImageScroll::SetDefaultCursor(const QCursor &cursor)
{
    if (cursor == m_defaultCursor)
        return;
    m_defaultCursor = cursor;
    setViewCursor(cursor);
}

void TImageScroll::setViewCursor(const QCursor &cursor)
{
    viewport()->setCursor(cursor);
}

// --- mouse

void TImageScroll::mousePressEvent(QMouseEvent *event)
{
    handlePress(event, true);
}

void TImageScroll::mouseDoubleClickEvent(QMouseEvent *event)
{
    // The double click is reported first, while the band and the hover state still show
    // what the user clicked on; the press then acts as an ordinary one, without a click.
    if (event->button() == Qt::LeftButton) {
        const Rect band = m_band;
        const bool shown = m_bandVisible;
        emit OnDblClick(this);
        // A band that changed during OnDblClick means the handler set one itself.
        if (m_autoBand && (m_band != band || m_bandVisible != shown)) {
            // The owner answered with a band of its own: the drag the second press began
            // is over, so moving the mouse before the release leaves that band as it is.
            setFocus(Qt::MouseFocusReason);
            m_clickArmed = false;
            m_tracking = false;
            hoverBand(clientPoint(event));
            return;
        }
    }
    handlePress(event, false);
}

void TImageScroll::handlePress(QMouseEvent *event, bool armClick)
{
    setFocus(Qt::MouseFocusReason);
    // Only a left press arms or disarms the click; other buttons leave it as it was.
    if (event->button() == Qt::LeftButton)
        m_clickArmed = armClick;
    // Without AutoBand, the press is only passed on.
    if (!m_autoBand) {
        const QPoint c = clientPoint(event);
        emit OnMouseDown(this, event->button(), event->modifiers(), c.x(), c.y());
        return;
    }
    if (event->button() == Qt::LeftButton)
        pressBand(event);
}

void TImageScroll::pressBand(QMouseEvent *event)
{
    const QPoint c = clientPoint(event);
    m_tracking = true;
    // A press off the band anchors a new one there and treats it as a drag of the bottom-right
    // corner, so moving the mouse stretches it.
    if (m_bandHit == 0) {
        SetTopLeft(c.x(), c.y());
        DrawRect(c.x(), c.y());
        m_bandHit = bhBottom | bhRight;
    }
    if (m_bandHit == bhInside)
        m_grab = ScaledBy(c.x(), c.y()) - QPoint(m_band.left, m_band.top);
    ScrollIn(c.x(), c.y());
}

void TImageScroll::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint c = clientPoint(event);
    if (!m_autoBand) {
        emit OnMouseMove(this, event->buttons(), event->modifiers(), c.x(), c.y());
        return;
    }
    if (m_tracking) {
        // Buttons released outside the view end the drag at the next move.
        if (!(event->buttons() & Qt::LeftButton))
            finishDrag(event->modifiers()); // the release happened where we did not see it
        else
            dragBand(event);
    } else if (m_bandVisible) {
        hoverBand(c);
    }
}

void TImageScroll::dragBand(QMouseEvent *event)
{
    const QPoint c = clientPoint(event);
    invalidateBand();
    ScrollIn(c.x(), c.y());
    const QPoint p = ScaledBy(c.x(), c.y());
    if (m_bandHit == bhInside) {
        const int32_t w = m_band.width();
        const int32_t h = m_band.height();
        // Moving keeps the size and keeps the band inside the picture: a 30-wide band on a
        // 100-wide picture has left held to 0..70.
        const int32_t left = clampRange(p.x() - m_grab.x(), 0, GetImageWidth() - w);
        const int32_t top = clampRange(p.y() - m_grab.y(), 0, GetImageHeight() - h);
        m_band = { left, top, left + w, top + h };
    } else {
        // Resizing snaps to the grid and may leave the band inverted.
        m_band = resizeBand(m_band, m_bandHit, p.x(), p.y(), m_xBound, m_yBound);
    }
    m_bandVisible = true;
    invalidateBand();
}

void TImageScroll::hoverBand(const QPoint &client)
{
    // The edge zone is the larger of two picture pixels and the hover margin converted from screen
    // pixels.
    const int32_t margin = std::max(kMinHoverMargin, toImage(kHoverMargin));
    const QPoint p = ScaledBy(client.x(), client.y());
    m_bandHit = bandHitAt(m_band, p.x(), p.y(), margin);
    const int index = bandCursorIndex(m_bandHit);
    // Slot 0 (outside the band or an unmapped code) shows the default cursor.
    setViewCursor(index == 0 ? m_defaultCursor : QCursor(bandCursorShape(index)));
}

void TImageScroll::finishDrag(Qt::KeyboardModifiers modifiers)
{
    m_tracking = false;
    setViewCursor(m_defaultCursor);
    // The band is stored normalised; one without area is hidden, and OnSelected then reports it
    // inactive.
    m_band = GetSelRect();
    emit OnSelected(this, modifiers, HasSurface() && m_bandVisible);
}

void TImageScroll::mouseReleaseEvent(QMouseEvent *event)
{
    const QPoint c = clientPoint(event);
    // A click needs a press that armed it and a release inside the viewport. It is emitted before
    // the drag ends, so OnClick comes ahead of OnSelected.
    if (event->button() == Qt::LeftButton && m_clickArmed) {
        m_clickArmed = false;
        if (viewport()->rect().contains(c))
            emit OnClick(this);
    }
    if (m_tracking && m_autoBand) {
        finishDrag(event->modifiers());
        return;
    }
    // Reached by every release that ends no band drag, with or without AutoBand.
    emit OnMouseUp(this, event->button(), event->modifiers(), c.x(), c.y());
}

// --- keys

void TImageScroll::keyPressEvent(QKeyEvent *event)
{
    // The view claims every key (Tab never gets here), so arrow and editing keys reach the
    // owner instead of scrolling the view.
    emit OnKeyDown(this, event);
    // Only the first character of the key's text is reported.
    if (!event->text().isEmpty())
        emit OnKeyPress(this, event->text().at(0));
    // Accepted so the key goes no further to a parent widget.
    event->accept();
}

} // namespace korimo
