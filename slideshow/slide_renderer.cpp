#include "slideshow/slide_renderer.h"

#include "jpegio/bitmap_reader.h"
#include "jpegio/plain_jpeg.h"
#include "slideshow/core/slide_fit.h"

#include <QFile>
#include <QThread>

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

namespace {

class SlideWorker : public QObject
{
    Q_OBJECT
public:
    SlideWorker(std::atomic<quint64> &wantedFrom, SlideRenderThread *owner)
        : m_wantedFrom(wantedFrom)
        , m_owner(owner)
    {
    }
    void render(const SlideRequest &request)
    {
        if (request.Serial < m_wantedFrom)
            return;
        const SlideResult result = RenderSlide(request);
        if (result.Serial < m_wantedFrom)
            return;
        QMetaObject::invokeMethod(
            m_owner, [owner = m_owner, result] { emit owner->rendered(result); },
            Qt::QueuedConnection);
    }

private:
    std::atomic<quint64> &m_wantedFrom;
    SlideRenderThread *m_owner;
};

} // namespace

SlideRenderThread::SlideRenderThread(QObject *parent)
    : QObject(parent)
{
    qRegisterMetaType<SlideRequest>();
    qRegisterMetaType<SlideResult>();
    m_thread = new QThread(this);
    m_thread->setObjectName(QStringLiteral("SlideRender"));
    auto *worker = new SlideWorker(m_wantedFrom, this);
    worker->moveToThread(m_thread);
    connect(m_thread, &QThread::finished, worker, &QObject::deleteLater);
    m_worker = worker;
    m_thread->start();
}

SlideRenderThread::~SlideRenderThread()
{
    m_wantedFrom = ~quint64(0);
    m_thread->quit();
    m_thread->wait();
}

void SlideRenderThread::request(const SlideRequest &request)
{
    auto *worker = static_cast<SlideWorker *>(m_worker);
    QMetaObject::invokeMethod(
        worker, [worker, request] { worker->render(request); }, Qt::QueuedConnection);
}

} // namespace korimo

#include "slide_renderer.moc"
