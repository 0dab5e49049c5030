// Where a picture goes on a slide: scaled by a whole percentage or left as it is, centred
// in the window; where the file name goes; and how far libjpeg may shrink a picture while
// decoding without losing detail the slide would show.
#pragma once

#include "slideshow/core/slide_types.h"

#include <cstdint>

namespace korimo {

struct SlidePlacement
{
    int32_t X = 0; // the picture's top-left corner in the window
    int32_t Y = 0;
    int32_t Width = 0; // the size it is drawn at
    int32_t Height = 0;
    bool Scaled = false;
};

// A picture counts as too big when it is wider or taller than the window. Scaling uses
// the whole percentage min(window × 100 / picture) of both sides; an unscaled picture is
// centred, or shows its top-left part when it does not fit.
SlidePlacement FitSlide(int32_t imageWidth, int32_t imageHeight, int32_t bufferWidth,
    int32_t bufferHeight, TStrechType type);

struct SlidePoint
{
    int32_t X = 0;
    int32_t Y = 0;
};

// The top-left corner of the file name: its right end 4 pixels from the right edge, its
// bottom 2 pixels above the bottom edge.
SlidePoint FileNamePosition(
    int32_t clientWidth, int32_t clientHeight, int32_t textWidth, int32_t textHeight);

// libjpeg decodes at M/8 of the full size; the smallest M (1..8) whose output still
// covers the drawn size, so that the smooth scaling after it only ever shrinks.
int DecodeEighths(int32_t imageWidth, int32_t imageHeight, int32_t drawnWidth, int32_t drawnHeight);

} // namespace korimo
