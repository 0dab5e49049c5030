// SafeOutputFile: writes a file beside its target under a temporary name and renames it
// over the target only when everything was written, so a failed save never destroys or
// truncates the file that was there. Bytes go through a 128 KiB buffer.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace korimo {

class SafeOutputFile
{
public:
    static constexpr size_t kBufferSize = 128 * 1024;

    SafeOutputFile() = default;
    ~SafeOutputFile(); // discards the temporary file unless committed
    SafeOutputFile(const SafeOutputFile &) = delete;
    SafeOutputFile &operator=(const SafeOutputFile &) = delete;

    // Creates the temporary file in the target's folder; false when that is impossible.
    bool open(const std::string &path);

    void put(uint8_t b)
    {
        if (m_pos == kBufferSize)
            flushBuffer();
        m_buffer[m_pos++] = b;
    }
    void put4(uint32_t w)
    {
        if (m_pos + 4 > kBufferSize)
            flushBuffer();
        m_buffer[m_pos] = uint8_t(w >> 24);
        m_buffer[m_pos + 1] = uint8_t(w >> 16);
        m_buffer[m_pos + 2] = uint8_t(w >> 8);
        m_buffer[m_pos + 3] = uint8_t(w);
        m_pos += 4;
    }
    void write(const uint8_t *data, size_t size);
    void write16(uint16_t v)
    {
        put(uint8_t(v >> 8));
        put(uint8_t(v & 0xFF));
    }

    bool failed() const { return m_failed; }
    // Flushes, closes and renames the file over the target; false (and nothing changed)
    // when any write failed.
    bool commit();
    // Throws the temporary file away.
    void discard();

private:
    void flushBuffer();

    std::string m_target;
    std::string m_temp;
    int m_fd = -1;
    bool m_failed = false;
    size_t m_pos = 0;
    std::vector<uint8_t> m_buffer;
};

} // namespace korimo
