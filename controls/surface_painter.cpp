#include "controls/surface_painter.h"

#include "controls/percent_scale.h"

#include <QPainter>

#include <algorithm>
#include <cstring>

namespace korimo {

namespace {

inline uint32_t opaque(uint8_t b, uint8_t g, uint8_t r)
{
    return 0xFF000000u | uint32_t(r) << 16 | uint32_t(g) << 8 | b;
}

// A pixel as one 4-byte read: blue, green, red and a byte of whatever follows. Only where
// another byte follows in the surface.
inline uint32_t opaqueFrom4(const uint8_t *p)
{
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    uint32_t v;
    std::memcpy(&v, p, sizeof v);
    return v | 0xFF000000u;
#else
    return opaque(p[0], p[1], p[2]);
#endif
}

} // namespace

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

    // The last pixel of the top picture row ends the surface when rows carry no padding:
    // the columns showing it are read byte by byte there.
    const size_t lastOffset = size_t(lastX) * 3;
    const int wideColumns
        = int(std::lower_bound(m_columns.begin(), m_columns.end(), lastOffset) - m_columns.begin());
    const bool paddedRows = surface.stride() > surface.width() * 3;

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
            const int wide = sy != 0 || paddedRows ? w : wideColumns;
            for (int i = 0; i < wide; ++i)
                out[i] = opaqueFrom4(row + columns[i]);
            for (int i = wide; i < w; ++i) {
                const uint8_t *p = row + columns[i];
                out[i] = opaque(p[0], p[1], p[2]);
            }
        }
        previous = out;
        previousRow = sy;
    }
    painter.drawImage(target.topLeft(), m_scratch, QRect(0, 0, w, h));
}

} // namespace korimo
