// TImageScroll: the zoomable, scrollable picture view with a rubber band ("band"). It owns
// the display surface the edit document composes into (rows bottom-up, 4-byte padded,
// blue, green, red), blits the visible part of it, scaled nearest-neighbour, and keeps an
// attached navigator (TThumbNail) in step with what it shows.
//
// Positions are picture pixels unless a name says client; the scroll bars hold zoomed
// pixels (picture pixels * Zoom / 100). Events carry the sender first.
#pragma once

#include "browser/core/file_types.h"
#include "controls/surface_painter.h"
#include "engine/display_buffer.h"
#include "engine/geometry.h"
#include "engine/pixmap.h"

#include <QAbstractScrollArea>
#include <QCursor>
#include <QPoint>
#include <QPointer>

#include <cstdint>
#include <memory>
#include <string>

class QImage;

namespace korimo {

class TThumbNail;

enum TBandType { btRect, btEllipse };
enum TBandAction { baNone, baMove, baResize };

class TImageScroll : public QAbstractScrollArea
{
    Q_OBJECT

public:
    static constexpr int32_t kMaxZoomRequest = 3200;

    explicit TImageScroll(QWidget *parent = nullptr);
    ~TImageScroll() override;

    // --- picture content
    // Copies a top-first picture (width * 3 bytes a row) into a new surface, drops the
    // band, resets the zoom to 100 unless KeepZoom, and shows the top-left corner. False
    // (and the view emptied) when the size is not supported or memory is short.
    bool SetImage(int32_t width, int32_t height, const uint8_t *pixels);
    bool SetImage(const Pixmap &pixmap);
    // Copies a picture of the current size into the surface and repaints.
    void UpdateImage(const uint8_t *pixels);
    void UpdateImage(const Pixmap &pixmap); // ignored unless its size is the surface's
    // A top-first copy of the surface kept by the view until released or restored.
    const Pixmap *GetCopyImage();
    void ReleaseCopyImage();
    void RestoreImage();
    // Shows a 24-bit image (Format_BGR888 or Format_RGB888); other images are ignored.
    void BitmapToPixmap(const QImage &bitmap);

    void SetFileName(const std::string &name);
    const std::string &FileName() const { return m_fileName; }
    TFileExtType MediaType() const { return m_mediaType; }
    // Plain JPEG and bitmap files; movies, sounds and other files empty the view. False
    // when the picture could not be read: the previous picture stays.
    bool LoadFromFile(const std::string &name);
    // The surface as a JPEG file of quality 90; false when nothing was written.
    bool SaveToFile(const std::string &name);
    bool UpdateFile() { return SaveToFile(m_fileName); }
    void ClearImage(bool forgetMedia);

    int32_t GetImageWidth() const { return m_surface.width(); }
    int32_t GetImageHeight() const { return m_surface.height(); }
    int32_t GetLineWidth() const { return (GetImageWidth() * 3 + 3) & ~3; }
    bool HasSurface() const { return !m_surface.isNull(); }
    // The surface the edit document composes into; null while the view is empty.
    uint8_t *DisplayBits() { return m_surface.bits(); }
    const DisplayBuffer &Surface() const { return m_surface; }

    // --- zoom and position
    int32_t Zoom() const { return m_zoom; }
    // The Zoom setter: ignores requests above 3200 and repeats of the current zoom,
    // except 100, which always re-centres.
    void SetZoomSize(int32_t zoom);
    // Sets the zoom (clamped to 10..ZoomLimit) keeping the centre of the view.
    void SetZoomValue(int32_t zoom);
    int32_t ZoomLimit() const { return m_zoomLimit; }
    void SetZoomLimit(int32_t limit); // clamped to 1000..10000
    bool KeepZoom() const { return m_keepZoom; }
    void SetKeepZoom(bool keep) { m_keepZoom = keep; }

    int32_t GetHorzPosition() const;
    int32_t GetVertPosition() const;
    void SetHPosition(int32_t x);
    void SetVPosition(int32_t y);
    int32_t GetDispWidth() const;
    int32_t GetDispHeight() const;
    Rect GetViewRect() const; // the visible part of the picture
    QPoint ScaledBy(int x, int y) const; // client point to picture point, clamped
    QPoint ScreenAt(int x, int y) const; // picture point (clamped) to client point
    // Bits 1 (left of), 2 (right of), 4 (above), 8 (below) the client area.
    int ScrollTest(int x, int y) const;
    void ScrollIn(int x, int y); // scrolls toward a client point outside the client area
    QSize ClientSize() const; // the area left for the picture beside the scroll bars

    // --- band
    TBandType BandType() const { return m_bandType; }
    void SetBandType(TBandType type);
    bool AutoBand() const { return m_autoBand; }
    void SetAutoBand(bool on);
    int32_t XBound() const { return m_xBound; }
    int32_t YBound() const { return m_yBound; }
    void SetXBound(int32_t step);
    void SetYBound(int32_t step);
    void SetBound(int32_t x, int32_t y);
    QPoint BandScaled(int x, int y) const; // ScaledBy rounded down to the grid
    void SetTopLeft(int x, int y);
    void DrawRect(int x, int y);
    void SetBandRect(const Rect &rect);
    void BandClear();
    Rect GetSelRect();
    const Rect &BandRect() const { return m_band; } // as dragged: may be inverted
    bool BandVisible() const { return m_bandVisible; }
    int32_t BandHit() const { return m_bandHit; }
    bool Tracking() const { return m_tracking; }
    // Repaints a picture rectangle (1 pixel more on every side) here and in the navigator.
    void UpdateRect(const Rect &rect);
    void UpdateSelRect() { UpdateRect(GetSelRect()); }
    void OnSelectBand(); // reports the band through OnSelected
    bool MouseOverBand() const { return m_bandHit == 0x80; }
    bool CursorInBox() const { return MouseOverBand(); }
    const QCursor &DefaultCursor() const { return m_defaultCursor; }
    void SetDefaultCursor(const QCursor &cursor);

    // --- navigator
    TThumbNail *ThumbNail() const;
    void SetThumbNail(TThumbNail *navigator);
    void UpdateThumNail();
    void UpdateView();

signals:
    void OnPaint(korimo::TImageScroll *Sender);
    void OnScroll(korimo::TImageScroll *Sender, int HPos, int VPos);
    void OnZoomChange(korimo::TImageScroll *Sender, int Zoom);
    void OnSelected(korimo::TImageScroll *Sender, Qt::KeyboardModifiers Shift, bool SelActive);
    // The base control's events. With AutoBand, OnMouseDown and OnMouseMove stay silent and
    // OnMouseUp fires only for a release that ends no drag.
    void OnMouseDown(korimo::TImageScroll *Sender, Qt::MouseButton Button,
        Qt::KeyboardModifiers Shift, int X, int Y);
    void OnMouseMove(korimo::TImageScroll *Sender, Qt::MouseButtons Buttons,
        Qt::KeyboardModifiers Shift, int X, int Y);
    void OnMouseUp(korimo::TImageScroll *Sender, Qt::MouseButton Button,
        Qt::KeyboardModifiers Shift, int X, int Y);
    void OnClick(korimo::TImageScroll *Sender);
    void OnDblClick(korimo::TImageScroll *Sender);
    // Every key but Tab reaches these; the view itself scrolls nothing on keys.
    void OnKeyDown(korimo::TImageScroll *Sender, QKeyEvent *Key);
    void OnKeyPress(korimo::TImageScroll *Sender, QChar Key);
    void OnResize(korimo::TImageScroll *Sender);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    int32_t toImage(int32_t value) const;
    int32_t toScreen(int32_t value) const;
    int hPos() const;
    int vPos() const;
    void applyScrollBars();
    void setViewCursor(const QCursor &cursor);
    void invalidateBand();
    void drawBand(QPainter &painter) const;
    void pressBand(QMouseEvent *event);
    void dragBand(QMouseEvent *event);
    void hoverBand(const QPoint &client);
    void finishDrag(Qt::KeyboardModifiers modifiers);
    void handlePress(QMouseEvent *event, bool armClick);

    DisplayBuffer m_surface;
    std::unique_ptr<Pixmap> m_copyImage;
    QPointer<TThumbNail> m_thumbNail;
    std::string m_fileName;
    TFileExtType m_mediaType = ftOTHER;
    int32_t m_zoom = 100;
    bool m_keepZoom = false;
    int32_t m_xBound = 1;
    int32_t m_yBound = 1;
    bool m_autoBand = false;
    QCursor m_defaultCursor;
    int32_t m_bandHit = 0;
    QPoint m_grab; // mouse point minus band top-left while moving the band
    bool m_tracking = false;
    bool m_bandVisible = false;
    TBandType m_bandType = btRect;
    Rect m_band; // may be inverted while dragging
    QPoint m_lastScrollPos { 0, 0 };
    int32_t m_zoomLimit = 1000;

    // Extents of the zoomed picture in screen pixels, with room for the other scroll bar.
    int32_t m_hRange = 0;
    int32_t m_vRange = 0;
    bool m_hBarShown = false;
    bool m_vBarShown = false;
    bool m_applyingScrollBars = false;
    bool m_clickArmed = false; // a left press that may end in a click
    SurfacePainter m_painter;
};

} // namespace korimo
