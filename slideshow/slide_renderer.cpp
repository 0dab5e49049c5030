/*
 * Renders slides off the GUI thread. RenderSlide reads a JPEG or bitmap, fits it with FitSlide and
 * returns the part the window shows; SlideRenderThread hands queued requests to one worker thread,
 * which renders them in turn, stores results in m_done and signals an eventfd counter, or queues a
 * call without one, so deliver emits them on the object's own thread.
 */
#include "slideshow/slide_renderer.h"

#include "jpegio/bitmap_reader.h"
#include "jpegio/plain_jpeg.h"
#include "slideshow/core/slide_fit.h"

#include <QFile>
#include <QSocketNotifier>

#include <sys/eventfd.h>
#include <unistd.h>

#include <algorithm>

namespace korimo {

namespace {

// The picture as read, and where the whole of it would go in the window.
bool readPicture(const SlideRequest &r, Pixmap &pixels, SlidePlacement &place)
{
    const std::string path = QFile::encodeName(r.Path).toStdString();
    const int32_t cw = r.Client.width();
    const int32_t ch = r.Client.height();
    if (r.Type == ftJPEG) {
        // A picture that will be shrunk is decoded at the smallest of libjpeg's scales
        // that still covers the drawn size: a 24-megapixel photo then takes a fraction
        // of the time and memory, and the smooth scaling after it loses nothing.
        const auto scale = [&](int32_t w, int32_t h) {
            place = FitSlide(w, h, cw, ch, r.Strech);
            return place.Scaled ? DecodeEighths(w, h, place.Width, place.Height) : 8;
        };
        // place is set inside the lambda from the size it is given, while the pixels may come at
        // M/8 of that size; RenderSlide scales them to place's size either way.
        return readPlainJpeg(path, pixels, scale) == 0;
    }
    if (r.Type == ftBMP) {
        DecodedImage image;
        if (loadBitmapFile(path, image) != 0)
            return false;
        pixels = std::move(image.Pixels);
        place = FitSlide(pixels.Width, pixels.Height, cw, ch, r.Strech);
        return true;
    }
    return false;
}

} // namespace

SlideResult RenderSlide(const SlideRequest &request)
{
    SlideResult result;
    result.Serial = request.Serial;
    result.Path = request.Path;
    result.Client = request.Client;
    Pixmap pixels;
    SlidePlacement place;
    if (!readPicture(request, pixels, place) || pixels.isNull()) {
        result.Failed = true;
        return result;
    }
    // This QImage only points into pixels; scaled() and copy() below make new images, so the
    // result no longer depends on pixels once this function returns.
    const QImage source(pixels.Pixels.data(), pixels.Width, pixels.Height,
        qsizetype(pixels.rowStride()), QImage::Format_BGR888);
    QImage shown;
    if (place.Scaled) {
        shown = source.scaled(
            place.Width, place.Height, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    } else {
        // Only the part inside the window is kept: an oversized picture shows its
        // top-left corner.
        shown = source.copy(0, 0, std::min(pixels.Width, request.Client.width()),
            std::min(pixels.Height, request.Client.height()));
    }
    result.Picture = shown.convertToFormat(QImage::Format_RGB32);
    result.Failed = result.Picture.isNull(); // out of memory
    result.Offset = QPoint(place.X, place.Y);
    return result;
}

SlideRenderThread::EventFd::~EventFd()
{
    if (fd >= 0)
        ::close(fd);
}

SlideRenderThread::SlideRenderThread(QObject *parent)
    : QObject(parent)
    , m_signal { ::eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC) }
    , m_thread([this] { run(); })
{
    // A result written by the worker before the notifier exists stays in the counter, so the
    // notifier still fires for it.
    if (m_signal.fd >= 0) {
        m_notifier = std::make_unique<QSocketNotifier>(m_signal.fd, QSocketNotifier::Read);
        connect(m_notifier.get(), &QSocketNotifier::activated, this, &SlideRenderThread::deliver);
    }
}

SlideRenderThread::~SlideRenderThread()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        // With the queue empty the worker returns at its next wait; a render in progress finishes
        // and is then discarded by the m_stopping check.
        m_queue.clear();
    }
    m_wake.notify_all();
    // The notifier is destroyed after this body and before m_signal, so the descriptor closes only
    // once nothing watches it.
    m_thread.join();
}

void SlideRenderThread::request(const SlideRequest &request)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_queue.push_back(request);
    }
    m_wake.notify_one();
}

void SlideRenderThread::dropQueued(quint64 belowSerial)
{
    const std::lock_guard<std::mutex> lock(m_mutex);
    m_wantedFrom = belowSerial;
    // Only the front is trimmed, which catches every old request when serials rise along the
    // queue; run checks m_wantedFrom again on taking each one.
    while (!m_queue.empty() && m_queue.front().Serial < belowSerial)
        m_queue.pop_front();
}

void SlideRenderThread::run()
{
    for (;;) {
        SlideRequest request;
        {
            std::unique_lock<std::mutex> lock(m_mutex);
            m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
            if (m_stopping)
                return;
            request = std::move(m_queue.front());
            m_queue.pop_front();
            if (request.Serial < m_wantedFrom)
                continue;
        }
        // Rendered without the lock, so request and dropQueued are not held up by a slow picture.
        SlideResult result = RenderSlide(request);
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            if (m_stopping || result.Serial < m_wantedFrom)
                continue;
            m_done.push_back(std::move(result));
        }
        if (m_signal.fd >= 0) {
            const uint64_t one = 1;
            [[maybe_unused]] const ssize_t written = ::write(m_signal.fd, &one, sizeof one);
        } else {
            QMetaObject::invokeMethod(this, &SlideRenderThread::deliver, Qt::QueuedConnection);
        }
    }
}

void SlideRenderThread::deliver()
{
    if (m_signal.fd >= 0) {
        uint64_t count = 0;
        // Reading resets the counter, so the notifier stops firing until the next write.
        [[maybe_unused]] const ssize_t read = ::read(m_signal.fd, &count, sizeof count);
    }
    std::vector<SlideResult> done;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        done.swap(m_done);
    }
    // Emitted outside the lock: a slot may call request or dropQueued, which take the same
    // non-recursive mutex.
    for (const SlideResult &result : done)
        emit rendered(result);
}

} // namespace korimo
