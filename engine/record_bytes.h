// RecordBytes: the byte buffer of one undo record. Records can be as large as the
// picture and are filled at once, so their bytes are neither cleared first nor faulted
// in page by page: a large buffer comes from the system's pages mapped in one call.
#pragma once

#include <cstddef>
#include <cstdint>

namespace korimo {

class RecordBytes
{
public:
    RecordBytes() = default;
    // Throws std::bad_alloc when memory is short.
    explicit RecordBytes(size_t size);
    ~RecordBytes();
    RecordBytes(RecordBytes &&other) noexcept;
    RecordBytes &operator=(RecordBytes &&other) noexcept;
    RecordBytes(const RecordBytes &) = delete;
    RecordBytes &operator=(const RecordBytes &) = delete;

    uint8_t *data() { return m_data; }
    const uint8_t *data() const { return m_data; }
    size_t size() const { return m_size; }

private:
    void release();

    uint8_t *m_data = nullptr;
    size_t m_size = 0;
    bool m_mapped = false;
};

} // namespace korimo
