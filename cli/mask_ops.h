// The masks korimo-cli applies by name ("fl", "q0", "cp", ...), shared by the commands
// that mask a picture or a layer.
#pragma once

#include "engine/edit_image.h"
#include "engine/geometry.h"

#include <string>
#include <vector>

namespace korimo::cli {

class Args;

// The names applyMaskOp knows, in the order the usage lists them.
const std::vector<std::string> &maskOpNames();

// The options of one mask, as both mask and protect accept them: --code (CP932 bytes) only
// for "cp", which needs it, and --width (2..32, default 8) only for the glass masks.
// Throws a usage CliError otherwise.
struct MaskOptions
{
    std::string code;
    int width = 8;
};
MaskOptions maskOptions(const Args &args, const std::string &op);

// Applies one mask to the current layer of image as the program does: WorkRect := rect,
// TakeSnapshot, then the mask. cp932Code is the CP mask's code, glassWidth the run
// length of "hglass" (runs down the columns) and "vglass" (runs along the rows).
// Throws CliError, before touching the picture, for an unknown name or for "cp" with a
// code that is empty or longer than the mask accepts (it would silently change nothing).
void applyMaskOp(EditImage &image, const std::string &op, const Rect &rect,
    const std::string &cp932Code, int glassWidth);

} // namespace korimo::cli
