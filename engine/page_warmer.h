// PageWarmer: makes a fresh picture buffer's pages present on a thread of its own, front
// to back, while the caller writes the buffer in the same order. The kernel's zeroing of
// new pages, a third of the time of decoding into fresh memory, then runs beside the
// writer instead of in its way. The pages' contents are never touched, so the writer may
// reach a page first.
#pragma once

#include <atomic>
#include <cstddef>
#include <thread>

namespace korimo {

class PageWarmer
{
public:
    PageWarmer() = default;
    PageWarmer(const PageWarmer &) = delete;
    PageWarmer &operator=(const PageWarmer &) = delete;
    ~PageWarmer() { stop(); }

    // Starts on buffers of several megabytes when more than one worker thread is
    // allowed; otherwise, or when no thread can start, the writer faults its pages in
    // as before.
    void start(void *memory, size_t bytes);
    // Returns once the thread has gone; to be called before the buffer is freed.
    void stop();

private:
    std::atomic<bool> m_stop { false };
    std::thread m_thread;
};

} // namespace korimo
