/*
 * Shows the attached view's surface scaled to fit inside the border, with the view's visible part
 * drawn over it as an inverted frame that can be dragged. CalcViewPort sets the scale and the
 * centring origin that GetScaledSize, frameCorners, toPicture and paintEvent all rely on, so it
 * has to run again whenever the surface, the border or the widget size changes. Hover moves
 * hit-test the band and corner boxes in picture pixels and choose the cursor. A press fixes the
 * grab point, and later moves either slide the band and scroll the view, or turn the corner
 * position into a zoom percent.
 */
#include "controls/thumbnail.h"

#include "controls/band_geometry.h"
#include "controls/image_scroll.h"
#include "controls/inverting_frame.h"
#include "controls/percent_scale.h"

#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace korimo {

namespace {

// Turned into picture pixels in SetBandBox at the current scale, so the handle's size is set in
// navigator pixels.
constexpr int32_t kCornerHalf = 8; // navigator pixels from the corner to the handle's side
// Lowest zoom dragCorner may ask for; m_zoomLimit is the highest.
constexpr int32_t kMinZoom = 10;
// Shape codes passed to bandCursorShape when hovering the band or the handle; 0 is passed over
// neither.
constexpr int kCursorMove = 5;
constexpr int kCursorZoom = 9;

// Half-open test matching Rect's exclusive right and bottom: {0,0,10,10} contains (9,9) but not
// (10,10).
bool contains(const Rect &r, const QPoint &p)
{
    return p.x() >= r.left && p.x() < r.right && p.y() >= r.top && p.y() < r.bottom;
}

} // namespace

TThumbNail::TThumbNail(QWidget *parent)
    : QWidget(parent)
{
    // paintEvent fills every exposed pixel itself, with background outside the picture and the
    // picture inside, so Qt need not erase first.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Moves arrive with no button held, which the hover hit test that sets m_hit and the cursor
    // depends on.
    setMouseTracking(true);
    resize(64, 64);
}

TThumbNail::~TThumbNail()
{
    // The view's surface stays the view's; only the view's link to us goes.
    if (m_view && m_view->ThumbNail() == this)
        m_view->SetThumbNail(nullptr);
}

void TThumbNail::SetBitmapHandle(const DisplayBuffer *surface)
{
    m_picture = surface;
    // A frame left over from the previous picture must not be painted or hit-tested against the
    // new one.
    m_bandBox = Rect();
    m_cornerBox = Rect();
    CalcViewPort();
    update();
}

void TThumbNail::SetBorderWidth(int width)
{
    m_borderWidth = std::max(0, width);
    CalcViewPort();
}

Rect TThumbNail::GetScaledSize(const Rect &rect) const
{
    return { toScreenPercent(rect.left, m_navScale), toScreenPercent(rect.top, m_navScale),
        toScreenPercent(rect.right, m_navScale), toScreenPercent(rect.bottom, m_navScale) };
}

void TThumbNail::CalcViewPort()
{
    // Without a surface the old scale and viewport stay, and paintEvent only fills the background.
    if (!m_picture || m_picture->isNull())
        return;
    const int32_t w = width() - 2 * m_borderWidth;
    const int32_t h = height() - 2 * m_borderWidth;
    // The smaller ratio makes the whole picture fit; the 64-bit product avoids overflow. Example:
    // 200x100 inside the border, picture 800x200: 25 and 50, so 25.
    m_navScale = std::min(int32_t(int64_t(w) * 100 / m_picture->width()),
        int32_t(int64_t(h) * 100 / m_picture->height()));
    m_viewPort = GetScaledSize({ 0, 0, m_picture->width(), m_picture->height() });
    // Centres the scaled picture in the area inside the border: w=200, h=100, scaled 200x50 gives
    // origin (b, 25+b).
    m_origin = QPoint((w - m_viewPort.width()) / 2 + m_borderWidth,
        (h - m_viewPort.height()) / 2 + m_borderWidth);
    m_viewPort = { m_viewPort.left + m_origin.x(), m_viewPort.top + m_origin.y(),
        m_viewPort.right + m_origin.x(), m_viewPort.bottom + m_origin.y() };
    update();
}

Rect TThumbNail::frameCorners() const
{
    const Rect r = GetScaledSize(m_bandBox);
    return { r.left + m_origin.x(), r.top + m_origin.y(), r.right + m_origin.x(),
        r.bottom + m_origin.y() };
}

void TThumbNail::invalidateBand()
{
    const Rect corners = frameCorners();
    if (!m_bandBox.isEmpty() && !corners.isEmpty())
        update(frameRegion(corners));
}

void TThumbNail::SetBandBox(const Rect &rect)
{
    // Worked out before the equality test, so a repeated band still gets a handle sized for a
    // scale CalcViewPort may have changed.
    const int32_t a = toImagePercent(kCornerHalf, m_navScale);
    m_cornerBox = { rect.right - a, rect.bottom - a, rect.right + a, rect.bottom + a };
    if (rect == m_bandBox)
        return; // the same frame: nothing to erase or draw
    // Invalidating the old frame, then the new one, erases the old outline and draws the new.
    invalidateBand();
    m_bandBox = rect;
    invalidateBand();
}

void TThumbNail::UpdateRect(const Rect &rect)
{
    const Rect r = GetScaledSize(rect);
    // The scaled rectangle grows by one pixel on each side and is moved by the origin into widget
    // coordinates.
    update(grownByOne(r).translated(m_origin));
}

void TThumbNail::resizeEvent(QResizeEvent *)
{
    CalcViewPort();
}

void TThumbNail::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    const QColor background = palette().color(backgroundRole());
    if (!m_picture || m_picture->isNull()) {
        painter.fillRect(event->rect(), background);
        return;
    }
    // m_viewPort's right and bottom are exclusive, while the two-point QRect constructor includes
    // its corner, hence the -1.
    const QRect viewPort(QPoint(m_viewPort.left, m_viewPort.top),
        QPoint(m_viewPort.right - 1, m_viewPort.bottom - 1));
    const QRect shown = event->rect() & viewPort;
    for (const QRect &r : QRegion(event->rect()).subtracted(shown))
        painter.fillRect(r, background);
    // With offset -origin, device x maps to (x - origin.x) * 100 / scale, so the viewport's left
    // edge is picture column 0; origin.x 10 and scale 25 send x=14 to column 16.
    m_painter.draw(painter, *m_picture, shown, -m_origin, m_navScale);
    const Rect corners = frameCorners();
    // Drawn last, so the inverted frame lies over the picture.
    if (!m_bandBox.isEmpty() && !corners.isEmpty())
        drawInvertedFrame(painter, corners);
}

QPoint TThumbNail::toPicture(const QPointF &client) const
{
    // Inverse of the paint mapping: remove the origin, then undo the scale.
    const QPoint p = client.toPoint() - m_origin;
    return QPoint(toImagePercent(p.x(), m_navScale), toImagePercent(p.y(), m_navScale));
}

void TThumbNail::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_grab = toPicture(event->position());
    if (m_hit == 1) {
        m_dragging = true;
        // Inside the band the grab becomes an offset from its top-left, so dragFrame keeps the
        // same band point under the pointer.
        m_grab -= QPoint(m_bandBox.left, m_bandBox.top);
    } else if (m_hit == 2) {
        m_dragging = true;
    }
}

void TThumbNail::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint p = toPicture(event->position());
    if (!m_dragging) {
        // The corner box is tested first, so where it overlaps the band the handle wins.
        m_hit = contains(m_cornerBox, p) ? 2 : contains(m_bandBox, p) ? 1 : 0;
        setCursor(bandCursorShape(m_hit == 2 ? kCursorZoom : m_hit == 1 ? kCursorMove : 0));
        return;
    }
    // No left button on a move during a drag means the release was never delivered here, so the
    // drag ends.
    if (!(event->buttons() & Qt::LeftButton)) {
        m_dragging = false; // the release happened outside
        return;
    }
    if (m_hit == 1)
        dragFrame(p);
    else if (m_hit == 2)
        dragCorner(p);
}

void TThumbNail::dragFrame(const QPoint &p)
{
    if (!m_picture || m_picture->isNull())
        return;
    const int32_t bw = m_bandBox.width();
    const int32_t bh = m_bandBox.height();
    // Keeps the band inside the picture: width 800, band 200, pointer minus grab 700 gives left
    // 600.
    const int32_t left = clampRange(p.x() - m_grab.x(), 0, m_picture->width() - bw);
    const int32_t top = clampRange(p.y() - m_grab.y(), 0, m_picture->height() - bh);
    SetBandBox({ left, top, left + bw, top + bh });
    if (m_view) {
        m_view->SetHPosition(left);
        m_view->SetVPosition(top);
    }
}

void TThumbNail::dragCorner(const QPoint &p)
{
    if (!m_view || !m_picture || m_picture->isNull())
        return;
    const int32_t x = clampRange(p.x(), m_bandBox.left + 1, m_picture->width() - 1);
    const int32_t y = clampRange(p.y(), m_bandBox.top + 1, m_picture->height() - 1);
    const int32_t bw = std::max(1, x - m_bandBox.left);
    const int32_t bh = std::max(1, y - m_bandBox.top);
    // Zoom that makes the band fill the view. View 400x300, band 200x100: 200 and 300, the smaller
    // 200 is used; 237 would be cut to 230.
    const int32_t zx
        = clampRange(int32_t(int64_t(m_view->width()) * 100 / bw), kMinZoom, m_zoomLimit);
    const int32_t zy
        = clampRange(int32_t(int64_t(m_view->height()) * 100 / bh), kMinZoom, m_zoomLimit);
    const int32_t z = std::min(zx, zy);
    m_view->SetZoomSize(z - z % 10);
}

void TThumbNail::mouseReleaseEvent(QMouseEvent *)
{
    // m_hit stays as it was until the next hover move tests again.
    m_dragging = false;
}

} // namespace korimo
