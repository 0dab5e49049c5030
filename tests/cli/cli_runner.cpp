#include "tests/cli/cli_runner.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace korimo::test {

namespace {

std::string slurp(const std::string &path)
{
    std::ifstream f(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(f), {});
}

} // namespace

CliResult runCli(const std::vector<std::string> &args)
{
    char outName[] = "/tmp/korimo-cli-out-XXXXXX";
    char errName[] = "/tmp/korimo-cli-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        throw std::runtime_error("mkstemp failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, 1);
    posix_spawn_file_actions_adddup2(&actions, errFd, 2);
    std::vector<std::string> all = { KORIMO_CLI_PATH };
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char *> argv;
    for (std::string &a : all)
        argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    CliResult result;
    if (posix_spawn(&pid, KORIMO_CLI_PATH, &actions, nullptr, argv.data(), environ) == 0) {
        int status = 0;
        waitpid(pid, &status, 0);
        result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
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
    f.get();
    Pixmap p;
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
    return f ? p : Pixmap();
}

} // namespace korimo::test
