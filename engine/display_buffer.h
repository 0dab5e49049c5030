// DisplayBuffer: a display surface in the layout the edit document composes into:
// rows bottom-up, each row width * 3 bytes (blue, green, red) padded to 4 bytes.
// The image view owns one; korimo-cli and the tests use it without a view.
#pragma once

#include "engine/fresh_memory.h"
#include "engine/pixmap.h"

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace korimo {

class DisplayBuffer
{
public:
    // Zeroed surface of the size; false (and empty) when unsupported or memory is short.
    bool allocate(int32_t width, int32_t height);
    void clear();

    int32_t width() const { return m_width; }
    int32_t height() const { return m_height; }
    int32_t stride() const { return m_stride; }
    bool isNull() const { return !m_bytes; }
    uint8_t *bits() { return m_bytes.get(); }
    const uint8_t *bits() const { return m_bytes.get(); }
    // Picture row y (0 = top) inside the bottom-up surface.
    uint8_t *pictureRow(int32_t y) { return bits() + size_t(m_height - 1 - y) * size_t(m_stride); }
    const uint8_t *pictureRow(int32_t y) const
    {
        return bits() + size_t(m_height - 1 - y) * size_t(m_stride);
    }

    // Copies a top-first pixmap of the same size into the surface.
    void fillFrom(const Pixmap &pixmap);
    // The same from top-first rows of width * 3 bytes, on every worker thread: a fresh
    // surface's page zeroing is most of the time of the copy.
    void fillFrom(const uint8_t *pixels);
    // The surface as a top-first pixmap.
    Pixmap toPixmap() const;

private:
    int32_t m_width = 0;
    int32_t m_height = 0;
    int32_t m_stride = 0;
    struct Free
    {
        Free() noexcept : bytes(0) { }
        explicit Free(size_t count) noexcept : bytes(count) { }
        size_t bytes;
        void operator()(uint8_t *p) const { freePictureMemory(p, bytes); }
    };
    // Memory fresh from the system is zero already and is not cleared twice.
    std::unique_ptr<uint8_t[], Free> m_bytes;
};

} // namespace korimo
