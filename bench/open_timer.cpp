// Times the main window's opening of a picture, from LoadFile to the composed display,
// offscreen: open_timer FILE.jpg RUNS. Prints the best time in nanoseconds.
#include "app/main_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

int main(int argc, char **argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: open_timer FILE.jpg RUNS\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir config;
    korimo::TMainForm form(config.path() + QStringLiteral("/korimo"), {});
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
