// TImageScroll: construction, picture content, files and the link to the navigator.
#include "controls/image_scroll.h"

#include "controls/thumbnail.h"
#include "controls/wait_cursor.h"
#include "jpegio/bitmap_reader.h"
#include "jpegio/plain_jpeg.h"

#include <QImage>
#include <QScrollBar>

#include <cstring>
#include <new>

namespace korimo {

namespace {

// The JPEG quality SaveToFile passes to writePlainJpeg.
constexpr int kSaveQuality = 90;

} // namespace

TImageScroll::TImageScroll(QWidget *parent)
    : QAbstractScrollArea(parent)
{
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::StrongFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every pixel is painted by the view itself: the picture, or the background beside it.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    viewport()->setAutoFillBackground(false);
    viewport()->setBackgroundRole(QPalette::Window);
    viewport()->setMouseTracking(true);
    resize(64, 64);
}

TImageScroll::~TImageScroll()
{
    // Unlinks the navigator from this view and from its surface, so it keeps no pointer to either
    // once they are destroyed.
    if (m_thumbNail) {
        m_thumbNail->attachView(nullptr);
        m_thumbNail->SetBitmapHandle(nullptr);
    }
}

bool TImageScroll::SetImage(int32_t width, int32_t height, const uint8_t *pixels)
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    // A null pointer or a surface that cannot be allocated empties the view: the old picture is
    // not kept.
    if (!pixels || !m_surface.allocate(width, height)) {
        ClearImage(false);
        return false;
    }
    m_surface.fillFrom(pixels);
    // A new picture drops the band and any drag in progress.
    m_band = Rect();
    m_bandVisible = false;
    m_tracking = false;
    m_bandHit = 0;
    if (m_thumbNail) {
        // The navigator is handed the surface itself, so later UpdateImage calls reach it with
        // just a repaint.
        m_thumbNail->SetBitmapHandle(&m_surface);
        m_thumbNail->update();
    }
    // With KeepZoom the previous zoom is applied again, going through SetZoomValue's clamping.
    if (!m_keepZoom)
        m_zoom = 100;
    SetZoomValue(m_zoom);
    // Scroll bars that appear only now narrow the view and would move the kept centre.
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    setViewCursor(m_defaultCursor);
    UpdateView();
    return true;
}

bool TImageScroll::SetImage(const Pixmap &pixmap)
{
    // A buffer shorter than rowStride * Height is refused. For example, with a stride of 30 and 10
    // rows, fewer than 300 bytes empties the view.
    if (pixmap.isNull() || pixmap.Pixels.size() < pixmap.rowStride() * size_t(pixmap.Height)) {
        ClearImage(false);
        return false;
    }
    return SetImage(pixmap.Width, pixmap.Height, pixmap.Pixels.data());
}

void TImageScroll::UpdateImage(const uint8_t *pixels)
{
    // pixels must hold Height rows of Width * 3 bytes; this overload cannot check that.
    if (m_surface.isNull() || !pixels)
        return;
    const size_t rowBytes = size_t(m_surface.width()) * 3;
    // Copied row by row through pictureRow rather than as one block, since the surface's rows are
    // padded.
    for (int32_t y = 0; y < m_surface.height(); ++y)
        std::memcpy(m_surface.pictureRow(y), pixels + size_t(y) * rowBytes, rowBytes);
    UpdateView();
}

void TImageScroll::UpdateImage(const Pixmap &pixmap)
{
    // Against an empty surface, any non-empty pixmap differs in size and is ignored.
    if (pixmap.Width != m_surface.width() || pixmap.Height != m_surface.height()
        || pixmap.Pixels.size() < pixmap.rowStride() * size_t(pixmap.Height))
        return;
    UpdateImage(pixmap.Pixels.data());
}

const Pixmap *TImageScroll::GetCopyImage()
{
    // The previous copy is dropped first, so at most one copy exists. A returned pointer lasts
    // only until the next call, ReleaseCopyImage or RestoreImage.
    m_copyImage.reset();
    if (m_surface.isNull())
        return nullptr;
    // Short memory gives null instead of an exception.
    try {
        auto copy = std::make_unique<Pixmap>(m_surface.toPixmap());
        if (copy->isNull())
            return nullptr;
        m_copyImage = std::move(copy);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    return m_copyImage.get();
}

void TImageScroll::ReleaseCopyImage()
{
    m_copyImage.reset();
}

void TImageScroll::RestoreImage()
{
    if (!m_copyImage)
        return;
    // A copy taken of another picture never reaches a surface of a different size.
    UpdateImage(*m_copyImage);
    m_copyImage.reset();
}

void TImageScroll::BitmapToPixmap(const QImage &bitmap)
{
    if (bitmap.width() == 0 || bitmap.height() == 0)
        return;
    // Packed rows hold blue, green, red. BGR888 scanlines already match and are copied whole,
    // while RGB888 ones get their bytes swapped per pixel.
    const bool bgr = bitmap.format() == QImage::Format_BGR888;
    if (!bgr && bitmap.format() != QImage::Format_RGB888)
        return;
    Pixmap packed;
    // If the pixmap cannot be allocated, the view keeps what it shows.
    if (!allocatePixmap(packed, bitmap.width(), bitmap.height()))
        return;
    for (int32_t y = 0; y < packed.Height; ++y) {
        uint8_t *out = packed.row(y);
        const uchar *in = bitmap.constScanLine(y);
        if (bgr) {
            std::memcpy(out, in, packed.rowStride());
            continue;
        }
        for (int32_t x = 0; x < packed.Width; ++x, in += 3, out += 3) {
            out[0] = in[2];
            out[1] = in[1];
            out[2] = in[0];
        }
    }
    SetImage(packed);
}

void TImageScroll::SetFileName(const std::string &name)
{
    m_fileName = name;
    m_mediaType = FileMediaType(name);
}

bool TImageScroll::LoadFromFile(const std::string &name)
{
    SetFileName(name);
    // The case is chosen by the media type SetFileName derived from the name.
    switch (m_mediaType) {
    case ftJPEG:
    case ftBMP: {
        WaitCursor wait;
        Pixmap picture;
        if (m_mediaType == ftJPEG) {
            // A non-zero result is a failure; returning before SetImage leaves the shown picture
            // untouched.
            if (readPlainJpeg(name, picture) != 0)
                return false;
        } else {
            DecodedImage decoded;
            if (loadBitmapFile(name, decoded) != 0)
                return false;
            // Only the decoded pixels are kept.
            picture = std::move(decoded.Pixels);
        }
        return SetImage(picture);
    }
    case ftMMEDIA:
        // Multimedia files empty the view but keep their media type. Movies, sounds and other
        // files also reset it to ftOTHER.
        ClearImage(false);
        return true;
    case ftOTHER:
    case ftMOVIE:
    case ftAUDIO:
        ClearImage(true);
        return true;
    }
    // Reached only for a media type none of the cases names.
    return false;
}

bool TImageScroll::SaveToFile(const std::string &name)
{
    // An empty name, e.g. UpdateFile before any file was named, writes nothing.
    if (name.empty() || m_surface.isNull())
        return false;
    WaitCursor wait;
    // Zero from the writer means the whole picture was written.
    return writePlainJpeg(name, rowsOf(m_surface), kSaveQuality) == 0;
}

void TImageScroll::ClearImage(bool forgetMedia)
{
    horizontalScrollBar()->setValue(0);
    verticalScrollBar()->setValue(0);
    m_surface.clear();
    m_band = Rect();
    m_bandVisible = false;
    m_tracking = false;
    m_bandHit = 0;
    if (forgetMedia)
        m_mediaType = ftOTHER;
    if (m_thumbNail) {
        m_thumbNail->SetBitmapHandle(nullptr);
        m_thumbNail->update();
    }
    // The zoom is kept and applied again to the emptied view.
    SetZoomValue(m_zoom);
    setViewCursor(m_defaultCursor);
    UpdateView();
}

TThumbNail *TImageScroll::ThumbNail() const
{
    return m_thumbNail;
}

void TImageScroll::SetThumbNail(TThumbNail *navigator)
{
    if (m_thumbNail == navigator)
        return;
    if (m_thumbNail)
        m_thumbNail->attachView(nullptr);
    m_thumbNail = navigator;
    if (!navigator)
        return;
    // A navigator follows one view at a time. Its former view lets go of it, detaching it, before
    // this view attaches.
    if (navigator->View() && navigator->View() != this)
        navigator->View()->SetThumbNail(nullptr);
    navigator->attachView(this);
    // The navigator may still show a surface of the view it followed before.
    navigator->SetBitmapHandle(m_surface.isNull() ? nullptr : &m_surface);
    // The navigator's box is set to the part of the picture now visible.
    UpdateThumNail();
}

void TImageScroll::UpdateThumNail()
{
    if (m_thumbNail)
        m_thumbNail->SetBandBox(GetViewRect());
}

void TImageScroll::UpdateView()
{
    // The navigator repaints with the view, since it shows the same surface.
    if (m_thumbNail)
        m_thumbNail->update();
    viewport()->update();
}

} // namespace korimo
