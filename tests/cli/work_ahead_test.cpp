// The edits protect runs beside its encoder: every waiting thread learns whether they
// succeeded, their error reaches the caller, and on one core they run at once.
#include "cli/work_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <stdexcept>
#include <thread>
#include <vector>

namespace korimo::cli {
namespace {

struct ThreadCount
{
    explicit ThreadCount(const char *n) { setenv("KORIMO_THREADS", n, 1); }
    ~ThreadCount() { unsetenv("KORIMO_THREADS"); }
};

TEST(WorkAhead, WaitersSeeTheOutcomeAndFinishRethrows)
{
    const ThreadCount two("2");
    for (const bool fails : { false, true }) {
        int edited = 0;
        WorkAhead work([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            edited = 42;
            if (fails)
                throw std::runtime_error("cannot read in.ppm");
        });
        std::atomic<int> succeeded { 0 }, failed { 0 };
        std::vector<std::thread> waiters;
        for (int i = 0; i < 3; ++i)
            waiters.emplace_back([&] { (work.wait() ? succeeded : failed)++; });
        for (std::thread &t : waiters)
            t.join();
        EXPECT_EQ(succeeded, fails ? 0 : 3);
        EXPECT_EQ(failed, fails ? 3 : 0);
        EXPECT_EQ(edited, 42); // written before the wait ended
        if (fails)
            EXPECT_THROW(work.finish(), std::runtime_error);
        else
            EXPECT_NO_THROW(work.finish());
    }
}

TEST(WorkAhead, OnOneCoreTheWorkRunsAtOnceAndThrowsThrough)
{
    const ThreadCount one("1");
    const std::thread::id caller = std::this_thread::get_id();
    std::thread::id ranOn;
    WorkAhead work([&] { ranOn = std::this_thread::get_id(); });
    EXPECT_EQ(ranOn, caller);
    EXPECT_TRUE(work.wait());
    EXPECT_THROW(WorkAhead([] { throw std::runtime_error("not enough memory"); }),
        std::runtime_error);
}

} // namespace
} // namespace korimo::cli
