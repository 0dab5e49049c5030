// Saving from the main window (SaveFile, offscreen) against `korimo-cli encode` of the same
// pixels, alternated in one process: save_timer PICTURE.jpg SAME.ppm KORIMO-CLI RUNS OUTDIR.
// Prints "open NS FAULTS" for the LoadFile before, then one line per run: "save NS FAULTS"
// (SaveFile's wall time and minor page faults) and "encode NS FAULTS" (the whole korimo-cli
// process).
#include "bench/window_harness.h"

#include <QElapsedTimer>
#include <QSlider>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

long selfFaults()
{
    return korimo::bench::selfUsage().ru_minflt;
}

} // namespace

int main(int argc, char **argv)
{
    using korimo::bench::runChild;
    using korimo::bench::WindowHarness;
    if (!WindowHarness::checkUsage(
            argc, 5, "save_timer PICTURE.jpg SAME.ppm KORIMO-CLI RUNS OUTDIR"))
        return 2;
    WindowHarness harness(argc, argv);
    const long openBefore = selfFaults();
    QElapsedTimer openClock;
    openClock.start();
    if (!harness.open(argv[1]))
        return 1;
    std::printf("open %lld %ld\n", static_cast<long long>(openClock.nsecsElapsed()),
        selfFaults() - openBefore);
    korimo::TMainForm &form = harness.form();
    const std::string saved = std::string(argv[5]) + "/window-saved.jpg";
    const std::string encoded = std::string(argv[5]) + "/cli-encoded.jpg";
    std::string cli = argv[3], ppm = argv[2], quality = "90";
    std::string encodeWord = "encode", qualityFlag = "--quality", out = encoded;
    char *const cliArgv[] = { cli.data(), encodeWord.data(), ppm.data(), out.data(),
        qualityFlag.data(), quality.data(), nullptr };
    form.Quality->setValue(90);
    // One of each first, so that neither pays for a cold start.
    for (int i = -1; i < std::atoi(argv[4]); ++i) {
        std::remove(saved.c_str());
        std::remove(encoded.c_str());
        const long before = selfFaults();
        QElapsedTimer clock;
        clock.start();
        if (!form.SaveFile(QString::fromLocal8Bit(saved.c_str())))
            return 1;
        const qint64 saveNs = clock.nsecsElapsed();
        const long saveFaults = selfFaults() - before;
        qint64 encodeNs = 0;
        long encodeFaults = 0;
        if (!runChild(cliArgv, encodeNs, encodeFaults))
            return 1;
        if (i >= 0)
            std::printf("save %lld %ld\nencode %lld %ld\n", static_cast<long long>(saveNs),
                saveFaults, static_cast<long long>(encodeNs), encodeFaults);
    }
    return 0;
}
