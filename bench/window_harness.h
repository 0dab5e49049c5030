// The start the main-window harnesses share: the usage check, an offscreen application
// and a main window over a settings folder of its own.
#pragma once

#include "app/main_form.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

extern char **environ;

namespace korimo::bench {

class WindowHarness
{
public:
    // False (after printing the usage) unless argc is arguments + 1.
    static bool checkUsage(int argc, int arguments, const char *usage)
    {
        if (argc == arguments + 1)
            return true;
        std::fprintf(stderr, "usage: %s\n", usage);
        return false;
    }

    WindowHarness(int &argc, char **argv)
        : m_app((qputenv("QT_QPA_PLATFORM", "offscreen"), argc), argv)
        , m_form(std::make_unique<TMainForm>(
              m_config.path() + QStringLiteral("/korimo"), QStringList()))
    {
    }

    TMainForm &form() { return *m_form; }
    // Opens the picture as the program does; false when no document came of it.
    bool open(const char *path)
    {
        m_form->LoadFile(QString::fromLocal8Bit(path));
        return m_form->Document != nullptr;
    }

private:
    QApplication m_app;
    QTemporaryDir m_config;
    std::unique_ptr<TMainForm> m_form;
};

inline rusage selfUsage()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return usage;
}

// Runs argv (a program and its arguments, null-terminated) to its end: its wall time in
// nanoseconds and minor page faults; false when it could not start or did not succeed.
inline bool runChild(char *const argv[], qint64 &ns, long &faults)
{
    QElapsedTimer clock;
    clock.start();
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0)
        return false;
    int status = 0;
    rusage usage {};
    if (wait4(pid, &status, 0, &usage) != pid)
        return false;
    ns = clock.nsecsElapsed();
    faults = usage.ru_minflt;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace korimo::bench
