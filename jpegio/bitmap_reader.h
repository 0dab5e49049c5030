// Bitmap files (.bmp, .dib) read through QImage into a Pixmap.
#pragma once

#include "jpegio/decoded_image.h"

#include <string>

namespace korimo {

// 0 on success, -1 when the file is empty, unreadable, or has a zero side.
int loadBitmapFile(const std::string &path, DecodedImage &out);

} // namespace korimo
