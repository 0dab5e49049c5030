// The image filters: lossy edits of the current layer inside WorkRect (cut to the
// picture), on the pixels inside the layer's region only. The caller takes the Snapshot
// first; the filters that read neighbours take them from it where a pixel changed in the
// same pass must not feed the next one. Neighbours outside the picture are left out.
// WorkRect is left as the rectangle that may have changed.
#pragma once

#include "engine/edit_image.h"

#include <cstdint>

namespace korimo {

// Cells of n x n from WorkRect's top-left corner; n below 1 does nothing.
void Mosaic(EditImage &img, int32_t n);
// Cells 24 pixels wide and high in the middle of WorkRect, shrinking to 8 at its edges.
void VariableMosaic(EditImage &img);
// Seeds the noise generator with the time in seconds.
void AddNoise(EditImage &img);
// The same noise from a given seed: equal seeds give equal patterns.
void AddNoise(EditImage &img, uint32_t seed);
void Emboss(EditImage &img);
// One pass in place: pixels above and to the left are already blurred when read.
void BlurPass(EditImage &img);
void Sharpen(EditImage &img);
// Rows shifted sideways along a sine wave of amplitude 15.
void WaveHorizontal(EditImage &img);
// Columns shifted up and down along the same wave.
void WaveVertical(EditImage &img);

} // namespace korimo
