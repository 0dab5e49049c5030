// PNG files of 8-bit pictures through libpng, written the way every output of the tool is:
// beside the target and renamed over it only once complete, so no half-written PNG is
// ever seen under the target's name.
#pragma once

#include "engine/pixmap.h"

#include <string>

namespace korimo::cli {

// Writes picture (B, G, R bytes) as an RGB PNG; false, with nothing changed at path, on any
// failure (read-only target, folder refusing files, full disk).
bool writePngFile(const std::string &path, const Pixmap &picture);

} // namespace korimo::cli
