// Runs the built korimo-cli from tests and collects what it printed.
#pragma once

#include "engine/pixmap.h"

#include <string>
#include <vector>

namespace korimo::test {

struct CliResult
{
    int status = -1; // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Runs korimo-cli with the arguments (no shell involved).
CliResult runCli(const std::vector<std::string> &args);

// Binary PPM files for the CLI tests.
void writePpm(const std::string &path, const Pixmap &picture);
Pixmap readPpm(const std::string &path);

} // namespace korimo::test
