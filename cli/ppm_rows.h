// A binary PPM file read row by row where it lies, for encoding it without holding the
// whole picture in memory: the rows go straight from the file to the encoder's threads,
// in the file's R,G,B order.
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>

namespace korimo::cli {

class PpmRows
{
public:
    // Reads the header of an 8-bit (maxval 255) binary PPM whose pixel data is all there;
    // false for anything else, which the caller then reads whole (and reports).
    bool open(const std::string &path);

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    // Row y (R,G,B) read into scratch (width * 3 bytes); null when the file can no longer
    // be read. Safe on several threads at once.
    const uint8_t *row(int32_t y, uint8_t *scratch) const;
    // A row could not be read (the file shrank or failed while it was encoded).
    bool failed() const { return m_failed; }

private:
    struct Closer
    {
        void operator()(FILE *f) const { std::fclose(f); }
    };
    std::unique_ptr<FILE, Closer> m_file;
    int32_t m_width = 0;
    int32_t m_height = 0;
    long m_dataOffset = 0;
    mutable std::atomic<bool> m_failed { false };
};

} // namespace korimo::cli
