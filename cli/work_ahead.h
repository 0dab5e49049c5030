// WorkAhead: work a save can start without, run beside it. On a machine with more than
// one core it runs on a thread of its own, and the encoder waits for it only where it
// needs its results (the edited rows, the restore data); on one core it runs at once.
#pragma once

#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>

namespace korimo::cli {

class WorkAhead
{
public:
    // Runs work; on one core (or when no thread starts) before returning, letting what
    // it throws through.
    explicit WorkAhead(const std::function<void()> &work);
    WorkAhead(const WorkAhead &) = delete;
    WorkAhead &operator=(const WorkAhead &) = delete;
    ~WorkAhead();

    // Blocks until the work has ended; true when it succeeded. Any thread may ask.
    bool wait();
    // Waits for the thread and throws again what the work threw.
    void finish();

private:
    void run(const std::function<void()> &work);

    std::mutex m_lock;
    std::condition_variable m_ended;
    bool m_done = false;
    std::exception_ptr m_failure;
    std::thread m_thread;
};

} // namespace korimo::cli
