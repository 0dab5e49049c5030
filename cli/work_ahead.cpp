/*
 * Runs one job either on a thread of its own or at once inside the constructor. The thread's run
 * stores the job's outcome under the lock and wakes every waiter. wait blocks on that outcome, and
 * finish joins the thread and throws what the job threw.
 */
#include "cli/work_ahead.h"

#include "engine/worker_threads.h"

#include <system_error>

namespace korimo::cli {

WorkAhead::WorkAhead(const std::function<void()> &work)
{
    if (workerThreadCount() > 1) {
        try {
            // If the thread cannot be started, the job runs below on the calling thread instead.
            m_thread = std::thread([this, work] { run(work); });
            return;
        } catch (const std::system_error &) {
        }
    }
    // Run here, an exception leaves the constructor, so there is never an object left to wait on.
    work();
    m_done = true;
}

WorkAhead::~WorkAhead()
{
    if (m_thread.joinable())
        m_thread.join();
}

void WorkAhead::run(const std::function<void()> &work)
{
    std::exception_ptr failure;
    try {
        work();
    } catch (...) {
        failure = std::current_exception();
    }
    {
        const std::lock_guard<std::mutex> lock(m_lock);
        m_failure = failure;
        m_done = true;
    }
    m_ended.notify_all();
}

bool WorkAhead::wait()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_ended.wait(lock, [this] { return m_done; });
    return !m_failure;
}

void WorkAhead::finish()
{
    if (m_thread.joinable())
        m_thread.join();
    if (m_failure)
        std::rethrow_exception(m_failure);
}

} // namespace korimo::cli
