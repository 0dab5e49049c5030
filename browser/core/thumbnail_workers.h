// A small pool of threads that make thumbnails, one per core. The owner says which
// thumbnails it wants, most urgent first, and says it again whenever that changes (a
// scroll, another folder): jobs no longer wanted are dropped before they start and
// cancelled while they run. Jobs carry plain data only; the work function delivers its
// result itself (to the GUI thread through a queued call).
#pragma once

#include "browser/core/file_types.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace korimo {

struct ThumbnailJob
{
    uint64_t Generation = 0; // the owner's list the index belongs to
    int Index = -1;
    std::string Path;
    TFileExtType Kind = ftOTHER;
    int PictSize = 80;
    int JpegScale = 8;
    bool BestSpeed = true; // libjpeg's fastest mode rather than its best quality
    uint32_t Background = 0xFFFFFF; // 0x00BBGGRR
};

class ThumbnailWorkers
{
public:
    // Runs on a worker thread; cancel turns true once the job is no longer wanted.
    using Work = std::function<void(const ThumbnailJob &, const std::atomic<bool> &cancel)>;

    // threads <= 0: one per core.
    ThumbnailWorkers(int threads, Work work);
    ~ThumbnailWorkers();
    ThumbnailWorkers(const ThumbnailWorkers &) = delete;
    ThumbnailWorkers &operator=(const ThumbnailWorkers &) = delete;

    // The jobs wanted now, most urgent first. Queued jobs not among them are dropped,
    // running ones not among them are cancelled, and running ones among them are not
    // queued a second time. A job is known by its generation and index.
    void Replace(std::vector<ThumbnailJob> jobs);
    void CancelAll() { Replace({}); }
    // Blocks until every queued job has finished (the command-line tool's end).
    void WaitIdle();
    int ThreadCount() const { return int(m_threads.size()); }

private:
    struct Running
    {
        bool active = false;
        uint64_t generation = 0;
        int index = -1;
        std::atomic<bool> cancel { false };
    };
    void run(Running *slot);

    Work m_work;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::condition_variable m_idle;
    std::deque<ThumbnailJob> m_queue;
    std::vector<std::unique_ptr<Running>> m_running;
    bool m_stopping = false;
    std::vector<std::thread> m_threads;
};

} // namespace korimo
