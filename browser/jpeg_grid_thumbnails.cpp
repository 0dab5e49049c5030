// TJpegGrid: thumbnails made by the worker threads, the visible cells first and then
// the rest of the cache window. Work leaves the GUI thread as plain data (a path, a kind,
// a size) and comes back as an image through a queued call; the generation number drops
// what was asked for a list that has changed since.
#include "browser/jpeg_grid.h"

#include "browser/core/thumbnail_picture.h"
#include "browser/thumbnail_cache.h"

#include <QFile>
#include <QShowEvent>
#include <QTimer>

#include <optional>

namespace korimo {

namespace {

// The composed square as a 32-bit image, ready to be painted.
QImage toImage(const Pixmap &square)
{
    QImage image(square.Width, square.Height, QImage::Format_RGB32);
    if (image.isNull())
        return image;
    for (int32_t y = 0; y < square.Height; ++y) {
        const uint8_t *src = square.row(y);
        auto *dst = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int32_t x = 0; x < square.Width; ++x, src += 3)
            dst[x] = qRgb(src[2], src[1], src[0]);
    }
    return image;
}

// A cached thumbnail as the picture the cell is composed from.
Pixmap fromImage(const QImage &image)
{
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    Pixmap picture;
    if (rgb.isNull() || !allocatePixmap(picture, rgb.width(), rgb.height()))
        return Pixmap();
    for (int32_t y = 0; y < picture.Height; ++y) {
        const auto *src = reinterpret_cast<const QRgb *>(rgb.constScanLine(y));
        uint8_t *dst = picture.row(y);
        for (int32_t x = 0; x < picture.Width; ++x, dst += 3) {
            dst[0] = uint8_t(qBlue(src[x]));
            dst[1] = uint8_t(qGreen(src[x]));
            dst[2] = uint8_t(qRed(src[x]));
        }
    }
    return picture;
}

// The picture of one cell: from the shared cache when it holds a valid thumbnail of the
// file, otherwise decoded, and then left in the cache for the next time (and for the
// desktop's other programs).
bool cellPicture(const ThumbnailSource &source, const ThumbnailCache *cache,
    const ThumbnailJob &job, const std::atomic<bool> &cancel, Pixmap &picture)
{
    std::optional<ThumbnailFile> file;
    const ThumbnailClass which = thumbnailClassFor(job.PictSize);
    if (cache && (file = cache->source(QFile::decodeName(QByteArray::fromStdString(job.Path))))) {
        picture = fromImage(cache->find(*file, which));
        if (!picture.isNull())
            return true;
    }
    ThumbnailSourceRequest request;
    request.Path = job.Path;
    request.Kind = job.Kind;
    request.JpegScale = job.JpegScale;
    request.BestSpeed = job.BestSpeed;
    request.Cancel = &cancel;
    PictureSize fullSize;
    request.FullSize = &fullSize;
    if (!source || !source(request, picture))
        return false;
    if (file && !cancel)
        cache->store(*file, which, toImage(picture), QSize(fullSize.Width, fullSize.Height));
    return true;
}

uint32_t colourValue(const QColor &c)
{
    return uint32_t(c.red()) | uint32_t(c.green()) << 8 | uint32_t(c.blue()) << 16;
}

} // namespace

void TJpegGrid::startWorkers()
{
    if (m_workers)
        return;
    const ThumbnailSource source = m_source;
    const std::shared_ptr<const ThumbnailCache> cache = m_thumbnailCache;
    m_workers = std::make_unique<ThumbnailWorkers>(
        0, [this, source, cache](const ThumbnailJob &job, const std::atomic<bool> &cancel) {
            Pixmap picture;
            const bool read = cellPicture(source, cache.get(), job, cancel, picture);
            QImage image;
            if (read && !cancel)
                image = toImage(ComposeThumbnail(picture, job.PictSize, job.Background));
            // A cancelled job may have failed only because it was cancelled.
            if (cancel)
                return;
            const quint64 generation = job.Generation;
            const int index = job.Index;
            const bool ok = !image.isNull();
            QMetaObject::invokeMethod(
                this,
                [this, generation, index, image, ok] {
                    thumbnailArrived(generation, index, image, ok);
                },
                Qt::QueuedConnection);
        });
}

void TJpegGrid::remakeThumbnails()
{
    resetCache();
    newGeneration();
    viewport()->update();
    requestSchedule();
}

void TJpegGrid::newGeneration()
{
    ++m_generation;
    m_visibleReported = false;
}

bool TJpegGrid::needsThumbnail(int index) const
{
    if (m_list.GetFileSize(index) <= 0)
        return false;
    const TFileExtType kind = FileExtType(m_list.GetFullPath(index));
    if (kind != ftJPEG && kind != ftBMP)
        return false;
    const CacheSlot *slot = slotOf(index);
    return slot && slot->state == CacheSlot::Empty;
}

void TJpegGrid::requestSchedule()
{
    m_visibleReported = false;
    if (m_schedulePending)
        return;
    m_schedulePending = true;
    QTimer::singleShot(0, this, [this] {
        m_schedulePending = false;
        scheduleThumbnails();
    });
}

void TJpegGrid::scheduleThumbnails()
{
    if (!isVisible() || m_topRow < 0) {
        if (m_workers)
            m_workers->CancelAll();
        checkVisibleReady();
        return;
    }
    const int count = GetFileCount();
    const int first = m_topRow * m_columns;
    const int end = std::min(count, first + (PageRows() + 1) * m_columns);
    const int cacheEnd = std::min(count, m_cacheFirst + m_cacheSize);
    std::vector<int> order;
    for (int i = first; i < end; ++i)
        order.push_back(i);
    // Then the rest of the window: what scrolling down shows next, then what is above.
    for (int i = end; i < cacheEnd; ++i)
        order.push_back(i);
    for (int i = std::min(first, cacheEnd) - 1; i >= m_cacheFirst; --i)
        order.push_back(i);

    std::vector<ThumbnailJob> jobs;
    const uint32_t background = colourValue(GridColor());
    for (int i : order) {
        if (!needsThumbnail(i))
            continue;
        ThumbnailJob job;
        job.Generation = m_generation;
        job.Index = i;
        job.Path = m_list.GetFullPath(i);
        job.Kind = FileExtType(job.Path);
        job.PictSize = m_pictSize;
        job.JpegScale = m_jpegScale;
        job.BestSpeed = m_jpegPerform == jpBestSpeed;
        job.Background = background;
        jobs.push_back(std::move(job));
    }
    if (!jobs.empty())
        startWorkers();
    if (m_workers)
        m_workers->Replace(std::move(jobs));
    checkVisibleReady();
}

void TJpegGrid::thumbnailArrived(quint64 generation, int index, const QImage &image, bool ok)
{
    CacheSlot *slot = slotOf(index);
    if (generation != m_generation || !slot || slot->state != CacheSlot::Empty)
        return;
    if (ok) {
        slot->state = CacheSlot::Ready;
        slot->image = image;
        m_list.SetDisplayed(index, true);
    } else {
        slot->state = CacheSlot::Failed;
    }
    InvalidateCell(index);
    checkVisibleReady();
}

bool TJpegGrid::VisibleThumbnailsPending() const
{
    if (m_topRow < 0)
        return false;
    const int first = m_topRow * m_columns;
    const int end = std::min(GetFileCount(), first + (PageRows() + 1) * m_columns);
    for (int i = first; i < end; ++i)
        if (needsThumbnail(i))
            return true;
    return false;
}

void TJpegGrid::checkVisibleReady()
{
    if (m_visibleReported || m_schedulePending || VisibleThumbnailsPending())
        return;
    m_visibleReported = true;
    emit VisibleThumbnailsReady(this);
}

void TJpegGrid::showEvent(QShowEvent *event)
{
    QAbstractScrollArea::showEvent(event);
    requestSchedule();
}

void TJpegGrid::hideEvent(QHideEvent *event)
{
    QAbstractScrollArea::hideEvent(event);
    requestSchedule();
}

void TJpegGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    ReCalcColumn();
}

void TJpegGrid::changeEvent(QEvent *event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        ReCalcColumn();
    } else if (event->type() == QEvent::PaletteChange) {
        // Thumbnails are composed on the grid's colour.
        remakeThumbnails();
    }
}

} // namespace korimo
