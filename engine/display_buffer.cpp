#include "engine/display_buffer.h"

#include <cstring>

namespace korimo {

bool DisplayBuffer::allocate(int32_t width, int32_t height)
{
    clear();
    if (!isSupportedPictureSize(width, height))
        return false;
    const int32_t stride = (width * 3 + 3) & ~3;
    m_bytes.reset(static_cast<uint8_t *>(std::calloc(size_t(stride) * size_t(height), 1)));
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
