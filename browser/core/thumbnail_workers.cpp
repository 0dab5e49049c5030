/*
 * Runs a fixed set of threads over one queue guarded by m_mutex. Each thread owns a Running slot
 * recording the job it is doing, which lets Replace cancel unwanted work and avoid queueing wanted
 * work twice. m_wake rouses workers for new jobs or shutdown; m_idle rouses WaitIdle when a job
 * ends or the queue is replaced.
 */
#include "browser/core/thumbnail_workers.h"

#include <algorithm>

namespace korimo {

ThumbnailWorkers::ThumbnailWorkers(int threads, Work work)
    : m_work(std::move(work))
{
    if (threads <= 0)
        threads = int(std::max(1u, std::thread::hardware_concurrency()));
    // Every slot exists before any thread starts, because Replace walks the whole vector. The
    // unique_ptr keeps each Running, with its non-movable atomic, at a fixed address.
    for (int i = 0; i < threads; ++i)
        m_running.push_back(std::make_unique<Running>());
    for (int i = 0; i < threads; ++i)
        m_threads.emplace_back(&ThumbnailWorkers::run, this, m_running[size_t(i)].get());
}

ThumbnailWorkers::~ThumbnailWorkers()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stopping = true;
        m_queue.clear();
        for (const auto &slot : m_running)
            slot->cancel = true;
    }
    m_wake.notify_all();
    for (std::thread &t : m_threads)
        t.join();
}

void ThumbnailWorkers::Replace(std::vector<ThumbnailJob> jobs)
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        const auto wanted = [&jobs](uint64_t generation, int index) {
            return std::any_of(jobs.begin(), jobs.end(), [&](const ThumbnailJob &j) {
                return j.Generation == generation && j.Index == index;
            });
        };
        for (const auto &slot : m_running) {
            // Cancellation only sets the flag; the job ends when m_work checks it.
            if (slot->active && !wanted(slot->generation, slot->index))
                slot->cancel = true;
        }
        m_queue.clear();
        for (ThumbnailJob &job : jobs) {
            // A job running uncancelled will deliver; a cancelled one is asked for again.
            const bool running
                = std::any_of(m_running.begin(), m_running.end(), [&job](const auto &slot) {
                      return slot->active && !slot->cancel && slot->generation == job.Generation
                          && slot->index == job.Index;
                  });
            if (!running)
                m_queue.push_back(std::move(job));
        }
    }
    m_wake.notify_all();
    // Clearing the queue may leave the pool idle, so WaitIdle must re-check.
    m_idle.notify_all();
}

void ThumbnailWorkers::WaitIdle()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] {
        return m_queue.empty()
            && std::none_of(
                m_running.begin(), m_running.end(), [](const auto &slot) { return slot->active; });
    });
}

void ThumbnailWorkers::run(Running *slot)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
        // Shutdown is checked before the queue, so no job starts once stopping is set.
        if (m_stopping)
            return;
        const ThumbnailJob job = std::move(m_queue.front());
        m_queue.pop_front();
        slot->active = true;
        slot->generation = job.Generation;
        slot->index = job.Index;
        // The flag is reset for each job, so a cancel aimed at the previous job does not carry
        // over. The slot is filled under the lock so that Replace sees it whole.
        slot->cancel = false;
        // The lock is released during the work, so Replace and the other workers can go on.
        lock.unlock();
        try {
            m_work(job, slot->cancel);
        } catch (...) {
            // A job that cannot be done (memory is short) leaves its cell without a picture.
        }
        lock.lock();
        slot->active = false;
        // The slot is marked inactive before notifying, so WaitIdle's check sees the job as
        // finished.
        m_idle.notify_all();
    }
}

} // namespace korimo
