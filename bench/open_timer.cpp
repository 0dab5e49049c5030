// Opening a picture in the main window (LoadFile to the composed display, offscreen)
// against `korimo-cli decode` of the same file into a PPM, alternated in one process:
// open_timer FILE.jpg KORIMO-CLI RUNS OUTDIR. Prints one line per run: "open NS FAULTS"
// (LoadFile's wall time and minor page faults) and "decode NS FAULTS" (the whole korimo-cli
// process).
#include "bench/window_harness.h"

#include <QElapsedTimer>

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char **argv)
{
    using korimo::bench::runChild;
    using korimo::bench::selfUsage;
    using korimo::bench::WindowHarness;
    if (!WindowHarness::checkUsage(argc, 4, "open_timer FILE.jpg KORIMO-CLI RUNS OUTDIR"))
        return 2;
    WindowHarness harness(argc, argv);
    korimo::TMainForm &form = harness.form();
    const QString path = QString::fromLocal8Bit(argv[1]);
    const std::string decoded = std::string(argv[4]) + "/open-decoded.ppm";
    std::string cli = argv[2], word = "decode", in = argv[1], out = decoded;
    char *const cliArgv[] = { cli.data(), word.data(), in.data(), out.data(), nullptr };
    // One of each first, so that neither pays for a cold start.
    for (int i = -1; i < std::atoi(argv[3]); ++i) {
        std::remove(decoded.c_str());
        const long before = selfUsage().ru_minflt;
        QElapsedTimer clock;
        clock.start();
        form.LoadFile(path);
        const qint64 openNs = clock.nsecsElapsed();
        const long openFaults = selfUsage().ru_minflt - before;
        if (!form.Document)
            return 1;
        qint64 decodeNs = 0;
        long decodeFaults = 0;
        if (!runChild(cliArgv, decodeNs, decodeFaults))
            return 1;
        if (i >= 0)
            std::printf("open %lld %ld\ndecode %lld %ld\n", static_cast<long long>(openNs),
                openFaults, static_cast<long long>(decodeNs), decodeFaults);
    }
    return 0;
}
