// korimo-cli entry point: dispatches to the registered commands.
#include "cli/cli.h"

#include "jpegio/safe_output_file.h"

#include <cstdio>
#include <map>

namespace korimo::cli {

namespace {

// Holds one command's usage line and its entry function.
struct Command
{
    const char *usage;
    CommandFn fn;
};

// A function-local static, so the map exists before any CommandRegistrar in another file's static
// initialisation adds to it.
std::map<std::string, Command> &registry()
{
    static std::map<std::string, Command> commands;
    return commands;
}

void printUsage(FILE *to)
{
    // The first lines also name the program in its manual page.
    std::fprintf(to,
        "usage: korimo-cli COMMAND ...\n\n"
        "JPEG Korimo's engine and codec for scripts\n\ncommands:\n");
    // std::map is ordered by name, so the help lists the commands alphabetically.
    for (const auto &entry : registry())
        std::fprintf(to, "  %s\n", entry.second.usage);
}

} // namespace

CommandRegistrar::CommandRegistrar(const char *name, const char *usage, CommandFn fn)
{
    // Registering a name that is already present replaces the earlier command.
    registry()[name] = Command { usage, fn };
}

} // namespace korimo::cli

int main(int argc, char **argv)
{
    using namespace korimo::cli;
    korimo::reportFileSizeLimitAsWriteError();
    if (argc < 2) {
        printUsage(stderr);
        return kExitUsage;
    }
    const std::string name = argv[1];
    // Help goes to stdout with success, while a missing command name prints the same text to
    // stderr as a usage error.
    if (name == "--help" || name == "-h" || name == "help") {
        printUsage(stdout);
        return kExitOk;
    }
    const auto it = registry().find(name);
    if (it == registry().end()) {
        std::fprintf(stderr, "korimo-cli: unknown command '%s' (see korimo-cli --help)\n",
                     name.c_str());
        return kExitUsage;
    }
    // A CliError carries its own exit code, and a bad_alloc becomes kExitFailure; both are printed
    // with the program's prefix.
    try {
        return it->second.fn(std::vector<std::string>(argv + 2, argv + argc));
    } catch (const CliError &e) {
        std::fprintf(stderr, "korimo-cli: %s\n", e.what());
        return e.code;
    } catch (const std::bad_alloc &) {
        std::fprintf(stderr, "korimo-cli: out of memory\n");
        return kExitFailure;
    }
}
