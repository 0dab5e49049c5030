// What one thumbnail cell shows: the picture scaled into a square of PictSize pixels so
// that its longer side fills the square (small pictures are enlarged), centred on the
// grid's colour.
#pragma once

#include "engine/pixmap.h"

#include <cstdint>

namespace korimo {

struct ThumbnailPlacement
{
    int32_t Left = 0, Top = 0, Width = 0, Height = 0;
};

// The drawn size is the picture's size divided by max(width, height) / pictSize, rounded
// down (at least one pixel), centred with the offsets rounded towards zero.
ThumbnailPlacement PlaceThumbnail(int32_t width, int32_t height, int32_t pictSize);

// The pictSize × pictSize square: background (0x00BBGGRR) with the picture stretched into
// its placement. Reductions average the pixels each cell covers; enlargements repeat
// pixels. A null picture gives the background alone.
Pixmap ComposeThumbnail(const Pixmap &picture, int32_t pictSize, uint32_t background);

} // namespace korimo
