/*
 * Runs the command-line program at KORIMO_CLI_PATH as a child process under optional resource
 * limits, capturing its standard output and error in temporary files, and reports exit status,
 * signal, peak memory and CPU time. It also writes and reads binary PPM files. Pixmap pixels hold
 * three bytes in blue, green, red order, so both PPM functions swap the first and third byte of
 * each pixel.
 */
#include "tests/cli/cli_runner.h"

#include <cerrno>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace korimo::test {

namespace {

std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace

CliResult runCli(const std::vector<std::string> &args, const CliLimits &limits)
{
    // mkstemp replaces the X characters in these arrays, so the same arrays name the files later
    // read and removed.
    char outName[] = "/tmp/korimo-cli-out-XXXXXX";
    char errName[] = "/tmp/korimo-cli-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        throw std::runtime_error("mkstemp failed");
    std::vector<std::string> all = { KORIMO_CLI_PATH };
    all.insert(all.end(), args.begin(), args.end());
    // execv needs a null-terminated array. The pointers point into the strings in all, which must
    // outlive the call.
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    CliResult result;
    const pid_t pid = fork();
    if (pid == 0) {
        // Only async-signal-safe calls between fork and exec.
        dup2(outFd, 1);
        dup2(errFd, 2);
        // A limit of zero means no limit. The soft and hard limits are equal, so the child cannot
        // raise them.
        if (limits.fileSizeBytes) {
            const rlimit r { limits.fileSizeBytes, limits.fileSizeBytes };
            setrlimit(RLIMIT_FSIZE, &r);
        }
        if (limits.addressSpaceBytes) {
            const rlimit r { limits.addressSpaceBytes, limits.addressSpaceBytes };
            setrlimit(RLIMIT_AS, &r);
        }
        // SIGALRM ends the child after the given seconds, and zero sets no alarm.
        alarm(unsigned(limits.killAfterSeconds));
        execv(KORIMO_CLI_PATH, argv.data());
        // Reached only when execv fails. _exit leaves without running the copied test process's
        // exit handlers.
        _exit(127);
    }
    if (pid > 0) {
        int status = 0;
        rusage usage {};
        // Waits again when a signal interrupts the wait.
        while (wait4(pid, &status, 0, &usage) < 0 && errno == EINTR) { }
        // A child killed by a signal reports status -1. A child that exited normally reports
        // signal 0.
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        result.maxRssKb = usage.ru_maxrss;
        // User plus system time: 1 s + 200000 µs and 0 s + 300000 µs give 1.5.
        result.cpuSeconds = double(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec)
            + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    }
    close(outFd);
    close(errFd);
    // Read only after the child has ended, so the output is complete. If fork failed, both files
    // are empty.
    result.out = slurp(outName);
    result.err = slurp(errName);
    unlink(outName);
    unlink(errName);
    return result;
}

void writePpm(const std::string &path, const Pixmap &p)
{
    std::ofstream f(path, std::ios::binary);
    f << "P6\n" << p.Width << " " << p.Height << "\n255\n";
    for (int32_t y = 0; y < p.Height; ++y)
        for (int32_t x = 0; x < p.Width; ++x) {
            const uint8_t *px = p.row(y) + x * 3;
            const char rgb[3] = { char(px[2]), char(px[1]), char(px[0]) };
            f.write(rgb, 3);
        }
}

Pixmap readPpm(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    std::string magic;
    int w = 0, h = 0, maxval = 0;
    f >> magic >> w >> h >> maxval;
    // Consumes the single whitespace byte after the maximum value, which would otherwise be taken
    // as pixel data.
    f.get();
    Pixmap p;
    // Any other format, a maximum other than 255, or a failed allocation gives an empty Pixmap.
    if (magic != "P6" || maxval != 255 || !allocatePixmap(p, w, h))
        return Pixmap();
    for (int32_t y = 0; y < h; ++y)
        for (int32_t x = 0; x < w; ++x) {
            char rgb[3];
            f.read(rgb, 3);
            uint8_t *px = p.row(y) + x * 3;
            px[0] = uint8_t(rgb[2]);
            px[1] = uint8_t(rgb[1]);
            px[2] = uint8_t(rgb[0]);
        }
    // A short read leaves the stream failed and returns an empty Pixmap rather than a partly
    // filled one.
    return f ? p : Pixmap();
}

} // namespace korimo::test
