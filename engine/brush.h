// The brush: stamps of colour (or smudge) into the current layer, and the region brush
// that sets or clears a layer's region bits. The radius and transparency live in the
// EditImage (SetBrushRadius, SetTransparency).
#pragma once

#include "engine/edit_image.h"

#include <cstdint>

namespace korimo {

// Brush shapes, the positions of the shape list.
constexpr int32_t kBrushDisc = 0;
constexpr int32_t kBrushSquare = 1;
constexpr int32_t kBrushSmudge = 2; // a disc that blurs instead of painting

constexpr int32_t kMaxBrushRadius = 32;

// One stamp covering the diameter-wide square whose top-left pixel is (x, y); colour is
// 0x00BBGGRR. The blend reads the Snapshot taken at the start of the stroke, so the
// stamps of one stroke do not build up. Returns the number of region pixels in the
// square (counted whatever the shape) and leaves their bounding rectangle in WorkRect.
int32_t PaintStamp(EditImage &img, int32_t x, int32_t y, uint32_t colour, int32_t shape);

// One stamp of the region brush: sets the region bits of the square (kBrushSquare) or
// the disc (any other shape), or clears them, and shows the pixels at once (tinted when
// cleared). WorkRect becomes the stamp's square. Nothing happens on the base layer.
// Returns the number of pixels touched.
int32_t PaintRegion(EditImage &img, int32_t x, int32_t y, int32_t shape, bool clear);

} // namespace korimo
