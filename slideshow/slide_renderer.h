// The picture of one slide, made ready off the GUI thread: a path and the window's size
// go in, the part of the picture the window shows comes out, already scaled (smoothly)
// or cut to the window. A serial number tells results of requests no longer wanted.
#pragma once

#include "browser/core/file_types.h"
#include "slideshow/core/slide_types.h"

#include <QImage>
#include <QMetaType>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

#include <atomic>

class QThread;

namespace korimo {

struct SlideRequest
{
    quint64 Serial = 0;
    QString Path;
    TFileExtType Type = ftOTHER; // ftJPEG or ftBMP, settled on the GUI thread
    QSize Client; // the slide window's client area
    TStrechType Strech = stNone;
};

struct SlideResult
{
    quint64 Serial = 0;
    QString Path;
    QSize Client;
    QImage Picture; // what shows of the picture, in the window's pixels
    QPoint Offset; // where Picture's top-left corner goes
    bool Failed = false; // the file could not be read or decoded
};

// Reads and fits one picture; safe on any thread.
SlideResult RenderSlide(const SlideRequest &request);

// The worker that renders slides in order on a thread of its own while the show goes on.
class SlideRenderThread : public QObject
{
    Q_OBJECT
public:
    explicit SlideRenderThread(QObject *parent = nullptr);
    // Waits for the slide being rendered, if any; queued requests are dropped.
    ~SlideRenderThread() override;

    void request(const SlideRequest &request);
    // Requests queued before this point are skipped instead of rendered.
    void dropQueued(quint64 belowSerial) { m_wantedFrom = belowSerial; }

signals:
    // Delivered on the GUI thread.
    void rendered(const korimo::SlideResult &result);

private:
    QThread *m_thread = nullptr;
    QObject *m_worker = nullptr; // lives on m_thread, deleted when it finishes
    std::atomic<quint64> m_wantedFrom { 0 };
};

} // namespace korimo

Q_DECLARE_METATYPE(korimo::SlideRequest)
Q_DECLARE_METATYPE(korimo::SlideResult)
