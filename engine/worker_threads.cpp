/*
 * Chooses a worker count and runs a function on that many threads. workerThreadCount takes
 * KORIMO_THREADS only when it is wholly a decimal number from 1 to 256; otherwise it uses the
 * affinity mask's CPU count, then hardware_concurrency, then 1. runOnWorkers starts workers 1 to
 * count - 1, runs worker 0 itself, joins them all and rethrows the first exception caught.
 */
#include "engine/worker_threads.h"

#include <cstdlib>
#include <exception>
#include <mutex>
#include <sched.h>
#include <thread>
#include <vector>

namespace korimo {

namespace {

int availableCores()
{
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0)
        return CPU_COUNT(&set);
    const unsigned n = std::thread::hardware_concurrency();
    return n ? int(n) : 1;
}

} // namespace

int workerThreadCount()
{
    if (const char *text = std::getenv("KORIMO_THREADS")) {
        char *end = nullptr;
        const long n = std::strtol(text, &end, 10);
        // Text such as "4x", "0" or "300" falls through to the core count.
        if (end != text && *end == '\0' && n >= 1 && n <= 256)
            return int(n);
    }
    return availableCores();
}

void runOnWorkers(int count, const std::function<void(int worker)> &work)
{
    std::mutex failureLock;
    std::exception_ptr failure;
    auto guarded = [&](int worker) {
        try {
            work(worker);
        } catch (...) {
            const std::lock_guard<std::mutex> lock(failureLock);
            if (!failure)
                failure = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    try {
        // A count below 2 starts no thread, but worker 0 still runs.
        threads.reserve(size_t(count > 1 ? count - 1 : 0));
        for (int worker = 1; worker < count; ++worker)
            threads.emplace_back(guarded, worker);
    } catch (...) {
        // The threads already running and this one share the work.
    }
    guarded(0);
    for (std::thread &t : threads)
        t.join();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace korimo
