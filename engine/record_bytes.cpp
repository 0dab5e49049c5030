#include "engine/record_bytes.h"

#include <new>
#include <sys/mman.h>
#include <utility>

namespace korimo {

namespace {

// From this size on, mapping the pages populated in one call is cheaper than the page
// faults a fresh heap block takes while it is written.
constexpr size_t kMappedFrom = size_t(1) << 20;

} // namespace

RecordBytes::RecordBytes(size_t size)
    : m_size(size)
{
    if (size < kMappedFrom) {
        m_data = static_cast<uint8_t *>(::operator new(size));
        return;
    }
    void *pages = mmap(
        nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (pages == MAP_FAILED)
        throw std::bad_alloc();
    m_data = static_cast<uint8_t *>(pages);
    m_mapped = true;
}

RecordBytes::~RecordBytes()
{
    release();
}

RecordBytes::RecordBytes(RecordBytes &&other) noexcept
    : m_data(std::exchange(other.m_data, nullptr))
    , m_size(std::exchange(other.m_size, 0))
    , m_mapped(std::exchange(other.m_mapped, false))
{
}

RecordBytes &RecordBytes::operator=(RecordBytes &&other) noexcept
{
    if (this != &other) {
        release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_mapped = std::exchange(other.m_mapped, false);
    }
    return *this;
}

void RecordBytes::release()
{
    if (!m_data)
        return;
    if (m_mapped)
        munmap(m_data, m_size);
    else
        ::operator delete(m_data);
    m_data = nullptr;
}

} // namespace korimo
