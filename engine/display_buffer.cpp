/*
 * Holds a bottom-up surface of padded blue-green-red rows, in memory from allocatePictureMemory.
 * The Free deleter keeps the byte count so freePictureMemory gets it back. allocate must succeed
 * before anything else does work. Both fillFrom overloads do nothing on a null surface, and the
 * pixmap overload also does nothing on a size mismatch. Rows are copied in, in 64-row bands shared
 * among worker threads, and toPixmap copies them back out top-first.
 */
#include "engine/display_buffer.h"

#include "engine/worker_threads.h"

#include <algorithm>
#include <atomic>
#include <cstring>

namespace korimo {

bool DisplayBuffer::allocate(int32_t width, int32_t height)
{
    // Cleared first, so a failed allocate leaves an empty buffer.
    clear();
    if (!isSupportedPictureSize(width, height))
        return false;
    // Width 5: 15 bytes round up to a stride of 16.
    const int32_t stride = (width * 3 + 3) & ~3;
    const size_t bytes = size_t(stride) * size_t(height);
    m_bytes = std::unique_ptr<uint8_t[], Free>(
        static_cast<uint8_t *>(allocatePictureMemory(bytes)), Free(bytes));
    if (!m_bytes)
        return false;
    m_width = width;
    m_height = height;
    m_stride = stride;
    return true;
}

void DisplayBuffer::clear()
{
    m_bytes.reset();
    m_width = m_height = m_stride = 0;
}

void DisplayBuffer::fillFrom(const Pixmap &pixmap)
{
    if (pixmap.Width != m_width || pixmap.Height != m_height || isNull())
        return;
    fillFrom(pixmap.Pixels.data());
}

void DisplayBuffer::fillFrom(const uint8_t *pixels)
{
    if (isNull() || !pixels)
        return;
    const size_t rowBytes = size_t(m_width) * 3;
    constexpr int32_t kBandRows = 64;
    const int32_t bands = (m_height + kBandRows - 1) / kBandRows;
    // Up to 16 bands (1024 rows) use one thread; height 4000 makes 63 bands and at most 7 threads.
    const int threads = bands > 16 ? std::min(workerThreadCount(), bands / 8) : 1;
    std::atomic<int32_t> next { 0 };
    runOnWorkers(threads, [&](int) {
        // The shared counter hands each band to exactly one worker.
        for (int32_t band; (band = next.fetch_add(1)) < bands;) {
            const int32_t end = std::min(m_height, (band + 1) * kBandRows);
            for (int32_t y = band * kBandRows; y < end; ++y)
                std::memcpy(pictureRow(y), pixels + size_t(y) * rowBytes, rowBytes);
        }
    });
}

Pixmap DisplayBuffer::toPixmap() const
{
    Pixmap out;
    if (isNull() || !allocatePixmap(out, m_width, m_height))
        return out;
    for (int32_t y = 0; y < m_height; ++y)
        std::memcpy(out.row(y), pictureRow(y), out.rowStride());
    return out;
}

} // namespace korimo
