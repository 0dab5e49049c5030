// The thumbnail threads: what is queued, dropped, cancelled and asked for again when the
// wanted list changes.
#include "browser/core/thumbnail_workers.h"

#include <gtest/gtest.h>

#include <chrono>

namespace korimo {
namespace {

ThumbnailJob job(uint64_t generation, int index)
{
    ThumbnailJob j;
    j.Generation = generation;
    j.Index = index;
    return j;
}

// One worker whose jobs wait until they are let go or cancelled.
class HeldWorker
{
public:
    HeldWorker()
        : workers(1, [this](const ThumbnailJob &j, const std::atomic<bool> &cancel) {
            std::unique_lock<std::mutex> lock(mutex);
            started.push_back(j.Index);
            changed.notify_all();
            while (!letGo && !cancel)
                changed.wait_for(lock, std::chrono::milliseconds(2));
            (cancel ? cancelled : finished).push_back(j.Index);
        })
    {
    }
    void waitStarted(size_t count)
    {
        std::unique_lock<std::mutex> lock(mutex);
        ASSERT_TRUE(changed.wait_for(
            lock, std::chrono::seconds(10), [&] { return started.size() >= count; }));
    }
    void release()
    {
        const std::lock_guard<std::mutex> lock(mutex);
        letGo = true;
        changed.notify_all();
    }

    std::mutex mutex;
    std::condition_variable changed;
    bool letGo = false;
    std::vector<int> started, finished, cancelled;
    ThumbnailWorkers workers; // last: its thread uses the members above
};

TEST(ThumbnailWorkers, ReplaceKeepsRunningWantedJobsAndDropsTheRest)
{
    HeldWorker held;
    held.workers.Replace({ job(1, 0), job(1, 1), job(1, 2) });
    held.waitStarted(1);
    held.workers.Replace({ job(1, 2), job(1, 0) }); // 0 runs on, 1 is dropped
    held.release();
    held.workers.WaitIdle();
    EXPECT_EQ(held.started, (std::vector<int> { 0, 2 }));
    EXPECT_EQ(held.finished, (std::vector<int> { 0, 2 }));
    EXPECT_TRUE(held.cancelled.empty());
}

TEST(ThumbnailWorkers, UnwantedRunningJobIsCancelledAndAskedForAgainWhenWanted)
{
    HeldWorker held;
    held.workers.Replace({ job(1, 5) });
    held.waitStarted(1);
    held.workers.Replace({ job(2, 5) }); // another generation: not the running job
    held.waitStarted(2);
    EXPECT_EQ(held.cancelled, (std::vector<int> { 5 }));
    held.workers.CancelAll();
    held.workers.Replace({ job(2, 5) }); // cancelled, so it must run once more
    held.waitStarted(3);
    held.release();
    held.workers.WaitIdle();
    EXPECT_EQ(held.started, (std::vector<int> { 5, 5, 5 }));
    EXPECT_EQ(held.cancelled.size() + held.finished.size(), 3u);
    EXPECT_EQ(held.finished.back(), 5);
}

} // namespace
} // namespace korimo
