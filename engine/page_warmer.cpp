#include "engine/page_warmer.h"

#include "engine/worker_threads.h"

#include <algorithm>
#include <cstdint>
#include <system_error>

#include <sys/mman.h>

namespace korimo {

namespace {

constexpr size_t kWarmStep = size_t(4) << 20;

} // namespace

void PageWarmer::start(void *memory, size_t bytes)
{
    stop();
    if (!memory || bytes < 2 * kWarmStep || workerThreadCount() < 2)
        return;
    m_stop = false;
    auto *const first = static_cast<uint8_t *>(memory);
    try {
        m_thread = std::thread([this, first, bytes] {
            const uintptr_t page = uintptr_t(4096);
            // madvise wants a page-aligned start; the part before it belongs to the
            // writer's first page anyway.
            uint8_t *at = reinterpret_cast<uint8_t *>(
                (reinterpret_cast<uintptr_t>(first) + page - 1) & ~(page - 1));
            uint8_t *const end = first + bytes;
            while (at < end && !m_stop.load(std::memory_order_relaxed)) {
                const size_t step = std::min(kWarmStep, size_t(end - at));
                // Kernels before 5.14 do not know the advice: the writer does it all.
                if (madvise(at, step, MADV_POPULATE_WRITE) != 0)
                    return;
                at += step;
            }
        });
    } catch (const std::system_error &) {
    }
}

void PageWarmer::stop()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

} // namespace korimo
