// The picture of one slide, made ready off the GUI thread: a path and the window's size
// go in, the part of the picture the window shows comes out, already scaled (smoothly)
// or cut to the window. A serial number tells results of requests no longer wanted.
#pragma once

#include "browser/core/file_types.h"
#include "slideshow/core/slide_types.h"

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QSize>
#include <QString>

class QSocketNotifier;

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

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
// Requests and results pass through its own lock; the GUI thread learns that results are
// waiting through an event counter it watches, so no data travels through Qt's queues.
class SlideRenderThread : public QObject
{
    Q_OBJECT
public:
    explicit SlideRenderThread(QObject *parent = nullptr);
    // Waits for the slide being rendered, if any; queued requests are dropped.
    ~SlideRenderThread() override;

    void request(const SlideRequest &request);
    // Requests below this serial are dropped unrendered, and their results unsent.
    void dropQueued(quint64 belowSerial);

signals:
    // Delivered on the GUI thread.
    void rendered(const korimo::SlideResult &result);

private:
    void run();
    void deliver();

    struct EventFd
    {
        int fd;
        ~EventFd();
    };

    EventFd m_signal; // counts finished slides for the GUI thread
    std::unique_ptr<QSocketNotifier> m_notifier;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::deque<SlideRequest> m_queue;
    std::vector<SlideResult> m_done;
    quint64 m_wantedFrom = 0;
    bool m_stopping = false;
    std::thread m_thread; // last: starts once everything it uses exists
};

} // namespace korimo
