// Pictures for the benchmarks: a photo-like 24-megapixel picture made in memory.
#pragma once

#include "engine/pixmap.h"

namespace korimo::bench {

constexpr int32_t kPhotoWidth = 6000;
constexpr int32_t kPhotoHeight = 4000;

// Smooth gradients with fine texture and a few edges, like a photograph; made once.
const Pixmap &photoPicture();
Pixmap makePhotoLike(int32_t width, int32_t height);

} // namespace korimo::bench
