// JobThread: one job at a time on a thread of its own for an object of the GUI thread
// (extracting an archive, packing a ZIP). The job's result comes back to the GUI thread by
// a queued call on the owner: dropped when the owner has gone, or when the job was
// cancelled and waited for since.
#pragma once

#include <QMetaObject>
#include <QObject>

#include <atomic>
#include <functional>
#include <thread>
#include <utility>

namespace korimo {

class JobThread
{
public:
    explicit JobThread(QObject *owner) : m_owner(owner) { }
    JobThread(const JobThread &) = delete;
    JobThread &operator=(const JobThread &) = delete;
    ~JobThread() { CancelAndWait(); }

    // Runs work on the thread (none may be running) and then finished(result) on the GUI
    // thread. work reads CancelFlag() to stop early.
    template <class Result>
    void Start(std::function<Result()> work, std::function<void(const Result &)> finished)
    {
        const quint64 generation = ++m_generation;
        m_cancel = false;
        m_thread = std::thread([this, work = std::move(work), finished = std::move(finished),
                                   generation] {
            const Result result = work();
            QMetaObject::invokeMethod(
                m_owner,
                [this, generation, result, finished] {
                    if (generation != m_generation)
                        return;
                    if (m_thread.joinable())
                        m_thread.join();
                    finished(result);
                },
                Qt::QueuedConnection);
        });
    }

    // Asks the running job to stop; it ends at its next look at the flag.
    void Cancel() { m_cancel = true; }
    bool Cancelled() const { return m_cancel; }
    const std::atomic<bool> *CancelFlag() const { return &m_cancel; }
    bool Busy() const { return m_thread.joinable(); }

    // Stops the running job and waits for it; its result, already on its way, is dropped.
    // False when none was running.
    bool CancelAndWait()
    {
        if (!m_thread.joinable())
            return false;
        m_cancel = true;
        m_thread.join();
        ++m_generation;
        return true;
    }

private:
    QObject *m_owner;
    std::thread m_thread;
    std::atomic<bool> m_cancel { false };
    quint64 m_generation = 0;
};

} // namespace korimo
