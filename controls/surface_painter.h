// The one place that puts a display surface on the screen. Each device pixel (x, y) of
// the target shows picture pixel ((x + offset.x) * 100 / percent, (y + offset.y) * 100
// / percent), nearest-neighbour, with no smoothing. Only the target rectangle is
// converted, so the cost follows the size of what is shown, not of the picture.
#pragma once

#include "engine/display_buffer.h"

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

class QPainter;

namespace korimo {

class SurfacePainter
{
public:
    void draw(QPainter &painter, const DisplayBuffer &surface, const QRect &target,
        const QPoint &offset, int32_t percent);

private:
    QImage m_scratch; // reused between paints; grows to the largest target seen
    std::vector<size_t> m_columns; // byte offset in a surface row per target column
};

} // namespace korimo
