// TImageScroll: zoom, scroll positions, coordinate mapping, painting and the wheel.
#include "controls/image_scroll.h"

#include "controls/inverting_frame.h"
#include "controls/percent_scale.h"
#include "controls/thumbnail.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include <algorithm>

namespace korimo {

namespace {

// The smallest zoom percentage SetZoomValue accepts. SetZoomLimit keeps the zoom ceiling between
// the next two values.
constexpr int32_t kMinZoom = 10;
constexpr int32_t kMinZoomLimit = 1000;
constexpr int32_t kMaxZoomLimit = 10000;
constexpr int32_t kLineStep = 10; // picture pixels per scroll-bar arrow click
// Screen pixels added to one scroll range when the other direction's bar is shown; see
// SetZoomValue.
constexpr int32_t kOtherBarRoom = 10;

} // namespace

// Screen pixels to picture pixels at the current zoom, truncated. At 200 percent, 35 screen pixels
// give 17.
int32_t TImageScroll::toImage(int32_t value) const
{
    return toImagePercent(value, m_zoom);
}

// At 150 percent, 7 picture pixels give 10 screen pixels.
int32_t TImageScroll::toScreen(int32_t value) const
{
    return toScreenPercent(value, m_zoom);
}

// Scroll bar values are in screen pixels; the Get...Position methods convert them to picture
// pixels.
int TImageScroll::hPos() const
{
    return horizontalScrollBar()->value();
}

int TImageScroll::vPos() const
{
    return verticalScrollBar()->value();
}

QSize TImageScroll::ClientSize() const
{
    // Computed from the scroll bars the view decided to show, so it holds before the
    // widget is laid out or shown.
    QSize size = contentsRect().size();
    if (m_vBarShown)
        size.rwidth() -= verticalScrollBar()->sizeHint().width();
    if (m_hBarShown)
        size.rheight() -= horizontalScrollBar()->sizeHint().height();
    // Bars larger than the frame would otherwise give a negative size.
    return size.expandedTo(QSize(0, 0));
}

// Decides which bars the zoomed picture needs and sets their ranges and page steps from the space
// that is left. The flag stops a nested call, such as one from resizeEvent, while the bars are
// being set.
void TImageScroll::applyScrollBars()
{
    if (m_applyingScrollBars)
        return;
    m_applyingScrollBars = true;
    const QSize outer = contentsRect().size();
    const int vExtent = verticalScrollBar()->sizeHint().width();
    const int hExtent = horizontalScrollBar()->sizeHint().height();
    // A bar is needed when the range exceeds the whole frame; showing it narrows the other
    // direction, which may then need its own bar. Frame 400x300, bars 16 thick, ranges 420x290: h
    // is set first, then 290 > 284 sets v.
    bool h = m_hRange > outer.width();
    bool v = m_vRange > outer.height();
    if (h && !v)
        v = m_vRange > outer.height() - hExtent;
    if (v && !h)
        h = m_hRange > outer.width() - vExtent;
    m_hBarShown = h;
    m_vBarShown = v;
    const auto policy = [](bool on) { return on ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff; };
    if (horizontalScrollBarPolicy() != policy(h))
        setHorizontalScrollBarPolicy(policy(h));
    if (verticalScrollBarPolicy() != policy(v))
        setVerticalScrollBarPolicy(policy(v));
    // The maximum value is the range minus what fits in the client, so a picture smaller than the
    // view gives a range of 0.
    const QSize client = ClientSize();
    horizontalScrollBar()->setRange(0, std::max(0, m_hRange - client.width()));
    horizontalScrollBar()->setPageStep(std::max(1, client.width()));
    verticalScrollBar()->setRange(0, std::max(0, m_vRange - client.height()));
    verticalScrollBar()->setPageStep(std::max(1, client.height()));
    m_applyingScrollBars = false;
}

void TImageScroll::SetZoomSize(int32_t zoom)
{
    // Repeats of the current zoom are skipped, but 100 is applied even when it is already current.
    if (zoom <= kMaxZoomRequest && (zoom != m_zoom || zoom == 100))
        SetZoomValue(zoom);
}

void TImageScroll::SetZoomValue(int32_t zoom)
{
    // The picture point at the view centre is kept across the zoom change. At 100 percent with a
    // 400-pixel client at position 100, cx is 300. At 400 percent the view shows 100 picture
    // pixels, so the position becomes 250, which is 1000 screen pixels.
    const int32_t cx = GetHorzPosition() + GetDispWidth() / 2;
    const int32_t cy = GetVertPosition() + GetDispHeight() / 2;
    m_zoom = clampRange(zoom, kMinZoom, m_zoomLimit);

    m_hRange = toScreen(GetImageWidth());
    m_vRange = toScreen(GetImageHeight());
    // One arrow click moves kLineStep picture pixels, and at least one screen pixel.
    horizontalScrollBar()->setSingleStep(std::max(1, toScreen(kLineStep)));
    verticalScrollBar()->setSingleStep(std::max(1, toScreen(kLineStep)));
    // Room for the other bar: a shown horizontal bar lengthens the vertical range, and then
    // a shown vertical bar the horizontal one.
    applyScrollBars();
    // Each room added is followed by a new applyScrollBars, because the longer range can change
    // which bars are needed.
    if (m_hBarShown) {
        m_vRange += kOtherBarRoom;
        applyScrollBars();
    }
    if (m_vBarShown) {
        m_hRange += kOtherBarRoom;
        applyScrollBars();
    }

    // Positions are set after the ranges, so the bars clamp them into the new range.
    SetHPosition(cx - GetDispWidth() / 2);
    SetVPosition(cy - GetDispHeight() / 2);
    // No scroll value maps to (-1,-1) at a positive zoom, so the next paintEvent emits OnScroll.
    m_lastScrollPos = QPoint(-1, -1);
    UpdateThumNail();
    emit OnZoomChange(this, m_zoom);
    viewport()->update();
}

void TImageScroll::SetZoomLimit(int32_t limit)
{
    // The current zoom is not clamped again here; the new limit takes effect at the next
    // SetZoomValue.
    m_zoomLimit = clampRange(limit, kMinZoomLimit, kMaxZoomLimit);
    if (m_thumbNail)
        m_thumbNail->SetZoomLimit(m_zoomLimit);
}

int32_t TImageScroll::GetHorzPosition() const
{
    return toImage(hPos());
}

int32_t TImageScroll::GetVertPosition() const
{
    return toImage(vPos());
}

void TImageScroll::SetHPosition(int32_t x)
{
    // Takes picture pixels, and QScrollBar clamps the converted value into its range.
    horizontalScrollBar()->setValue(toScreen(x));
}

void TImageScroll::SetVPosition(int32_t y)
{
    verticalScrollBar()->setValue(toScreen(y));
}

int32_t TImageScroll::GetDispWidth() const
{
    // At 50 percent, a 400-pixel client covers 800 picture pixels, so a 600-pixel-wide picture
    // gives 600.
    return std::min(GetImageWidth(), toImage(ClientSize().width()));
}

int32_t TImageScroll::GetDispHeight() const
{
    return std::min(GetImageHeight(), toImage(ClientSize().height()));
}

Rect TImageScroll::GetViewRect() const
{
    const int32_t x = GetHorzPosition();
    const int32_t y = GetVertPosition();
    return { x, y, x + GetDispWidth(), y + GetDispHeight() };
}

// Viewport point to picture point: the scroll offset is added in screen pixels before the
// conversion, and points past an edge land on that edge. At 200 percent with hPos 50, x=30 gives
// 40.
QPoint TImageScroll::ScaledBy(int x, int y) const
{
    return QPoint(clampRange(toImage(x + hPos()), 0, GetImageWidth()),
        clampRange(toImage(y + vPos()), 0, GetImageHeight()));
}

// The point is clamped to the picture first. The result can lie outside the viewport when that
// part of the picture is scrolled away.
QPoint TImageScroll::ScreenAt(int x, int y) const
{
    return QPoint(toScreen(clampRange(x, 0, GetImageWidth())) - hPos(),
        toScreen(clampRange(y, 0, GetImageHeight())) - vPos());
}

// Flags for where a viewport point lies: 1 left, 2 right, 4 above, 8 below, 0 inside. The client
// edges count as inside.
int TImageScroll::ScrollTest(int x, int y) const
{
    const QSize client = ClientSize();
    int bits = 0;
    if (x < 0)
        bits |= 1;
    else if (x > client.width())
        bits |= 2;
    if (y < 0)
        bits |= 4;
    else if (y > client.height())
        bits |= 8;
    return bits;
}

// Scrolls just far enough to bring a point outside the client to the nearest edge. x=-20 moves the
// horizontal bar 20 screen pixels back, and x=width+5 moves it 5 forward.
void TImageScroll::ScrollIn(int x, int y)
{
    const QSize client = ClientSize();
    if (x < 0)
        horizontalScrollBar()->setValue(hPos() + x);
    else if (x > client.width())
        horizontalScrollBar()->setValue(hPos() + x - client.width());
    if (y < 0)
        verticalScrollBar()->setValue(vPos() + y);
    else if (y > client.height())
        verticalScrollBar()->setValue(vPos() + y - client.height());
}

// Repaints the viewport instead of shifting pixels, since paintEvent draws everything from the
// current scroll values.
void TImageScroll::scrollContentsBy(int, int)
{
    viewport()->update();
}

void TImageScroll::resizeEvent(QResizeEvent *)
{
    // A new viewport size changes which bars fit and their page steps.
    applyScrollBars();
    UpdateThumNail();
    emit OnResize(this);
}

void TImageScroll::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    // The zoomed picture in viewport coordinates. The part of the damaged rect it covers is drawn,
    // and the rest gets the background colour.
    const QRect picture(-hPos(), -vPos(), toScreen(GetImageWidth()), toScreen(GetImageHeight()));
    const QRect shown = event->rect() & picture;
    const QRegion background = QRegion(event->rect()).subtracted(shown);
    const QColor backgroundColor = palette().color(viewport()->backgroundRole());
    for (const QRect &r : background)
        painter.fillRect(r, backgroundColor);
    // The scroll offset and the zoom let the drawing map each viewport pixel of shown back to a
    // picture pixel.
    m_painter.draw(painter, m_surface, shown, QPoint(hPos(), vPos()), m_zoom);
    if (m_bandVisible)
        drawBand(painter);
    painter.end();

    emit OnPaint(this);
    // OnScroll comes from painting, and only when the picture position differs from the last
    // paint, or after a zoom reset it.
    const QPoint position(GetHorzPosition(), GetVertPosition());
    if (position != m_lastScrollPos) {
        m_lastScrollPos = position;
        emit OnScroll(this, position.x(), position.y());
    }
    UpdateThumNail();
}

void TImageScroll::wheelEvent(QWheelEvent *event)
{
    // A notch of 120 scrolls 120 picture pixels. A positive delta scrolls toward the top or left
    // edge.
    int delta = event->angleDelta().y();
    // Control, or a zoomed picture shorter than the client height, turns the wheel horizontal.
    bool horizontal
        = (event->modifiers() & Qt::ControlModifier) || m_vRange < ClientSize().height();
    if (delta == 0) {
        // A tilt wheel or a sideways swipe on a touchpad.
        delta = event->angleDelta().x();
        horizontal = true;
    }
    if (horizontal)
        SetHPosition(GetHorzPosition() - delta);
    else
        SetVPosition(GetVertPosition() - delta);
    event->accept();
}

} // namespace korimo
