// Times the thumbnail grid on a folder, offscreen, in a 1280 × 800 grid:
//   grid_timer FOLDER RUNS VISIBLE_LIST [CACHE_ROOT]
// prints four numbers: the best time in nanoseconds from SetDirectory until every
// visible cell shows its thumbnail on screen; the longest time in nanoseconds the GUI
// thread spent in one event (or in SetDirectory itself) while the folder loaded, as wall
// time and as the thread's own processor time (which other programs on a busy machine
// do not inflate); and the number of visible cells. The paths of the visible cells' files
// go to VISIBLE_LIST. With CACHE_ROOT the grid reads and writes the shared thumbnail
// cache there, as the program does with the desktop's.
#include "browser/jpeg_grid.h"
#include "browser/thumbnail_cache.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QScrollBar>
#include <QTextStream>

#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

qint64 threadCpuNs()
{
    timespec t;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return qint64(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// Wall and processor time of one stretch of the GUI thread's work.
struct Busy
{
    qint64 wall = 0, cpu = 0;
    void include(qint64 w, qint64 c)
    {
        wall = std::max(wall, w);
        cpu = std::max(cpu, c);
    }
};

// Measures how long each event the GUI thread handles takes, outermost only.
class TimedApplication : public QApplication
{
public:
    using QApplication::QApplication;
    bool notify(QObject *receiver, QEvent *event) override
    {
        if (m_depth++ > 0) {
            const bool handled = QApplication::notify(receiver, event);
            --m_depth;
            return handled;
        }
        QElapsedTimer clock;
        clock.start();
        const qint64 cpu = threadCpuNs();
        const bool handled = QApplication::notify(receiver, event);
        longest.include(clock.nsecsElapsed(), threadCpuNs() - cpu);
        --m_depth;
        return handled;
    }
    Busy longest;

private:
    int m_depth = 0;
};

} // namespace

int main(int argc, char **argv)
{
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: grid_timer FOLDER RUNS VISIBLE_LIST [CACHE_ROOT]\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    TimedApplication app(argc, argv);
    const QString folder = QString::fromLocal8Bit(argv[1]) + u'/';
    const int runs = std::max(1, std::atoi(argv[2]));
    korimo::ActiveFilter = korimo::BuildActiveFilter(korimo::joJPEG);

    qint64 best = -1;
    Busy longestEvent;
    int visible = 0;
    for (int run = 0; run < runs; ++run) {
        // A fresh grid each run: nothing cached, threads started anew.
        korimo::TJpegGrid grid;
        grid.SetBorderWidth(2);
        if (argc == 5)
            grid.SetThumbnailCache(std::make_shared<const korimo::ThumbnailCache>(
                QString::fromLocal8Bit(argv[4])));
        grid.resize(1280, 800);
        grid.show();
        app.processEvents();
        bool ready = false;
        QObject::connect(
            &grid, &korimo::TJpegGrid::VisibleThumbnailsReady, &grid, [&ready] { ready = true; });
        app.longest = Busy();
        QElapsedTimer clock;
        clock.start();
        const qint64 cpu = threadCpuNs();
        grid.SetDirectory(folder);
        // In the program SetDirectory runs inside an event: it counts as one.
        longestEvent.include(clock.nsecsElapsed(), threadCpuNs() - cpu);
        while (!ready)
            app.processEvents(QEventLoop::WaitForMoreEvents);
        grid.viewport()->repaint(); // the last thumbnails reach the screen
        const qint64 ns = clock.nsecsElapsed();
        if (best < 0 || ns < best)
            best = ns;
        longestEvent.include(app.longest.wall, app.longest.cpu);
        const int first = grid.TopRow() * grid.Columns();
        visible
            = std::min(grid.GetFileCount(), first + (grid.PageRows() + 1) * grid.Columns()) - first;
        if (run == 0) {
            QFile list(QString::fromLocal8Bit(argv[3]));
            if (!list.open(QIODevice::WriteOnly))
                return 1;
            QTextStream out(&list);
            for (int i = first; i < first + visible; ++i)
                out << grid.GetFullPath(i) << '\n';
        }
    }
    std::printf("%lld %lld %lld %d\n", static_cast<long long>(best),
        static_cast<long long>(longestEvent.wall), static_cast<long long>(longestEvent.cpu),
        visible);
    return 0;
}
