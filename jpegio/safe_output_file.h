// SafeOutputFile: writes a file beside its target (see PendingFile) and renames it over
// the target only when everything was written, so a failed or killed save never destroys
// or truncates the file that was there, nor leaves a file of its own. Bytes go through a
// 128 KiB buffer.
#pragma once

#include "jpegio/pending_file.h"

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

    // Starts the new content of path; false when the target cannot be replaced: its
    // folder refuses new files, it is not a regular file, or it is read-only (the user
    // may not write it; a read-only file is never replaced behind the user's back).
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
    // errno of the first failure (EACCES for a read-only target, EFBIG past the file-size
    // limit, ENOSPC on a full disk), 0 when there was none.
    int error() const { return m_error; }
    // Flushes, closes and renames the file over the target; false (and nothing changed)
    // when any write failed.
    bool commit();
    // Throws the temporary file away.
    void discard();

private:
    void flushBuffer();
    void writeAll(const uint8_t *data, size_t size);
    void setFailed(int error);

    std::string m_target;
    PendingFile m_file;
    bool m_open = false;
    bool m_failed = false;
    int m_error = 0;
    size_t m_pos = 0;
    std::vector<uint8_t> m_buffer;
};

// True when the file exists and the user may not write it: its owner lacks the write
// permission, or someone else's file that the process cannot write. Root is not exempt
// from its own files' read-only flag.
bool isReadOnlyPath(const std::string &path);

// A write past the process's file-size limit (ulimit -f) would kill the process with
// SIGXFSZ in the middle of a save; ignored, the write fails with EFBIG and the save
// reports it like a full disk. Both programs call this at start.
void reportFileSizeLimitAsWriteError();

} // namespace korimo
