// Quarter turns and mirror images of a raw picture in Pixmap layout (rows top first,
// width * 3 bytes each), shared by the whole-picture transforms and the pasted object.
#pragma once

#include <cstdint>

namespace korimo {

// Writes the picture turned by 90 degrees into dst, which is height pixels wide and width
// pixels high. Direction 0 turns clockwise: dst (x, y) = src (y, height - 1 - x);
// direction 1 counter-clockwise: dst (x, y) = src (width - 1 - y, x).
void turnPixels(const uint8_t *src, int32_t width, int32_t height, uint8_t *dst, int direction);
// Left-right in place; an odd width keeps its middle column.
void mirrorPixels(uint8_t *pixels, int32_t width, int32_t height);
// Top-bottom in place.
void flipPixels(uint8_t *pixels, int32_t width, int32_t height);

} // namespace korimo
