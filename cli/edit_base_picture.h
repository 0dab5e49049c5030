// The frame of the commands that edit a picture's base: load IN, make the edit document
// over its pixels, run the edit, write OUT.
#pragma once

#include "engine/edit_image.h"
#include "engine/pixmap.h"

#include <functional>
#include <string>

namespace korimo::cli {

// edit receives the document (no display, base current, WorkRect the whole picture) and
// the Pixmap that owns the base, for the edits that change the picture's size. Throws
// CliError when the picture cannot be loaded or written or memory is short.
void editBasePicture(const std::string &in, const std::string &out,
    const std::function<void(EditImage &, Pixmap &)> &edit);

} // namespace korimo::cli
