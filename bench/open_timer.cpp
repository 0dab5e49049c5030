// Times the main window's opening of a picture, from LoadFile to the composed display,
// offscreen: open_timer FILE.jpg RUNS. Prints the best time in nanoseconds.
#include "bench/window_harness.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    using korimo::bench::WindowHarness;
    if (!WindowHarness::checkUsage(argc, 2, "open_timer FILE.jpg RUNS"))
        return 2;
    WindowHarness harness(argc, argv);
    korimo::TMainForm &form = harness.form();
    const QString path = QString::fromLocal8Bit(argv[1]);
    qint64 best = -1;
    for (int i = 0; i < std::atoi(argv[2]); ++i) {
        QElapsedTimer clock;
        clock.start();
        form.LoadFile(path);
        const qint64 ns = clock.nsecsElapsed();
        if (!form.Document)
            return 1;
        if (best < 0 || ns < best)
            best = ns;
    }
    std::printf("%lld\n", static_cast<long long>(best));
    return 0;
}
