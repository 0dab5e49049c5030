// Pictures for the benchmarks: a 24-megapixel photograph, or a photo-like picture made in
// memory where none is at hand.
#pragma once

#include "engine/pixmap.h"

#include <string>

namespace korimo::bench {

constexpr int32_t kPhotoWidth = 6000;
constexpr int32_t kPhotoHeight = 4000;

// The binary PPM named by KORIMO_BENCH_PHOTO (run.sh makes it from a photograph), else
// the photo-like picture; made once.
const Pixmap &photoPicture();
// Smooth gradients with fine texture and a few edges, like a photograph.
Pixmap makePhotoLike(int32_t width, int32_t height);
// A JPEG photograph scaled (bilinear) to cover width x height and cut to it around its
// middle; empty when the file cannot be read.
Pixmap photographScaledTo(const std::string &jpegPath, int32_t width, int32_t height);
// A binary PPM (maxval 255) as B,G,R; empty when it cannot be read.
Pixmap readPpmFile(const std::string &path);

} // namespace korimo::bench
