// Masked pictures saved with restore data, as the program saves them, for the tests of
// the codec and of the main window.
#pragma once

#include "engine/geometry.h"
#include "engine/pixmap.h"
#include "jpegio/save_result.h"

#include <string>
#include <vector>

namespace korimo::test {

struct ProtectOptions
{
    std::vector<Rect> rects;
    std::string key = "secret";
    bool storeKey = false;
    int quality = 90;
};

// One visible layer whose region (the rectangles) is inverted, saved at path.
SaveResult protect(const Pixmap &picture, const ProtectOptions &options,
                   const std::string &path);

} // namespace korimo::test
