#include "controls/surface_painter.h"

#include "controls/percent_scale.h"

#include <QPainter>

#include <cstring>

namespace korimo {

void SurfacePainter::draw(QPainter &painter, const DisplayBuffer &surface, const QRect &target,
    const QPoint &offset, int32_t percent)
{
    if (surface.isNull() || target.isEmpty())
        return;
    const int w = target.width();
    const int h = target.height();
    if (m_scratch.width() < w || m_scratch.height() < h) {
        m_scratch = QImage(
            std::max(w, m_scratch.width()), std::max(h, m_scratch.height()), QImage::Format_RGB32);
        if (m_scratch.isNull())
            return;
    }
    const int32_t lastX = surface.width() - 1;
    const int32_t lastY = surface.height() - 1;
    m_columns.resize(size_t(w));
    for (int i = 0; i < w; ++i) {
        const int32_t sx = toImagePercent(target.left() + i + offset.x(), percent);
        m_columns[size_t(i)] = size_t(clampRange(sx, 0, lastX)) * 3;
    }

    const size_t *columns = m_columns.data();
    const uint32_t *previous = nullptr;
    int32_t previousRow = -1;
    for (int j = 0; j < h; ++j) {
        auto *out = reinterpret_cast<uint32_t *>(m_scratch.scanLine(j));
        const int32_t sy
            = clampRange(toImagePercent(target.top() + j + offset.y(), percent), 0, lastY);
        if (sy == previousRow) {
            // Zoomed in, several screen rows show one picture row.
            std::memcpy(out, previous, size_t(w) * sizeof(uint32_t));
        } else {
            const uint8_t *row = surface.pictureRow(sy);
            for (int i = 0; i < w; ++i) {
                const uint8_t *p = row + columns[i];
                out[i] = 0xFF000000u | uint32_t(p[2]) << 16 | uint32_t(p[1]) << 8 | p[0];
            }
        }
        previous = out;
        previousRow = sy;
    }
    painter.drawImage(target.topLeft(), m_scratch, QRect(0, 0, w, h));
}

} // namespace korimo
