// TThumbNail: the navigator. It shows the whole picture of the attached view scaled to
// fit, frames the part the view shows, scrolls the view when the frame is dragged and
// zooms it when the frame's bottom-right handle is dragged. It paints the view's own
// surface and never holds a copy of the picture.
#pragma once

#include "controls/surface_painter.h"
#include "engine/display_buffer.h"
#include "engine/geometry.h"

#include <QPoint>
#include <QPointer>
#include <QWidget>

#include <cstdint>

namespace korimo {

class TImageScroll;

class TThumbNail : public QWidget
{
    Q_OBJECT

public:
    explicit TThumbNail(QWidget *parent = nullptr);
    ~TThumbNail() override;

    TImageScroll *View() const { return m_view; }
    // The surface to show (not owned; none allowed); forgets the frame and refits.
    void SetBitmapHandle(const DisplayBuffer *surface);
    const DisplayBuffer *BitmapHandle() const { return m_picture; }
    // The part of the picture the view shows, in picture pixels.
    void SetBandBox(const Rect &rect);
    const Rect &BandBox() const { return m_bandBox; }
    const Rect &CornerBox() const { return m_cornerBox; }
    // Repaints a picture rectangle (1 pixel more on every side).
    void UpdateRect(const Rect &rect);
    Rect GetScaledSize(const Rect &rect) const; // picture pixels to navigator pixels
    void CalcViewPort();

    int32_t NavScale() const { return m_navScale; }
    const Rect &ViewPort() const { return m_viewPort; } // where the picture is drawn
    QPoint Origin() const { return m_origin; }
    int32_t ZoomLimit() const { return m_zoomLimit; }
    void SetZoomLimit(int32_t limit) { m_zoomLimit = limit; }
    int BorderWidth() const { return m_borderWidth; }
    void SetBorderWidth(int width);
    bool Dragging() const { return m_dragging; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    friend class TImageScroll;
    void attachView(TImageScroll *view) { m_view = view; }
    QPoint toPicture(const QPointF &client) const;
    Rect frameCorners() const; // the band in navigator pixels, moved by the origin
    void invalidateBand();
    void dragFrame(const QPoint &p);
    void dragCorner(const QPoint &p);

    QPointer<TImageScroll> m_view;
    const DisplayBuffer *m_picture = nullptr; // the view's surface, not owned
    int32_t m_navScale = 100;
    Rect m_bandBox;
    Rect m_cornerBox;
    Rect m_viewPort;
    bool m_dragging = false;
    uint8_t m_hit = 0; // 0 nothing, 1 inside the frame, 2 on the corner handle
    QPoint m_grab;
    QPoint m_origin;
    int32_t m_zoomLimit = 1000;
    int m_borderWidth = 0;
    SurfacePainter m_painter;
};

} // namespace korimo
