// Runs the built korimo-cli from tests and collects what it printed.
#pragma once

#include "engine/pixmap.h"

#include <string>
#include <vector>

namespace korimo::test {

struct CliResult
{
    int status = -1; // exit status, or -1 when it did not exit normally
    int signal = 0; // the signal that ended it, if one did
    std::string out;
    std::string err;
    long maxRssKb = 0; // peak resident memory
    double cpuSeconds = 0; // user and system time
};

// Limits for one run; zero leaves a limit as it is.
struct CliLimits
{
    unsigned long fileSizeBytes = 0; // RLIMIT_FSIZE
    unsigned long addressSpaceBytes = 0; // RLIMIT_AS
    int killAfterSeconds = 300; // a run still going then is killed (a hang, not a result)
};

// Runs korimo-cli with the arguments (no shell involved).
CliResult runCli(const std::vector<std::string> &args, const CliLimits &limits = CliLimits());

// Binary PPM files for the CLI tests.
void writePpm(const std::string &path, const Pixmap &picture);
Pixmap readPpm(const std::string &path);

} // namespace korimo::test
