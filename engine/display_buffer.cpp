#include "engine/display_buffer.h"

#include <cstring>
#include <new>

namespace korimo {

bool DisplayBuffer::allocate(int32_t width, int32_t height)
{
    clear();
    if (!isSupportedPictureSize(width, height))
        return false;
    const int32_t stride = (width * 3 + 3) & ~3;
    try {
        m_bytes.assign(size_t(stride) * size_t(height), 0);
    } catch (const std::bad_alloc &) {
        return false;
    }
    m_width = width;
    m_height = height;
    m_stride = stride;
    return true;
}

void DisplayBuffer::clear()
{
    m_bytes = std::vector<uint8_t>();
    m_width = m_height = m_stride = 0;
}

void DisplayBuffer::fillFrom(const Pixmap &pixmap)
{
    if (pixmap.Width != m_width || pixmap.Height != m_height || isNull())
        return;
    for (int32_t y = 0; y < m_height; ++y)
        std::memcpy(pictureRow(y), pixmap.row(y), pixmap.rowStride());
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
