// mask: one scrambling mask applied to a whole picture or a rectangle of it.
#include "cli/cli.h"
#include "cli/mask_ops.h"

#include "engine/edit_image.h"

#include <algorithm>

namespace korimo::cli {

namespace {

// Lists the mask names, the input, the output and the options; the registry prints it in the help,
// and the unknown-mask error repeats it.
const char *const kMaskUsage
    = "mask fl|q0|invert|swap|hflip|vflip|win|hglass|vglass|cp IN OUT [--rect l,t,r,b] "
      "[--code CODE] [--width N]";

// Checks the mask name and its options before it loads the picture, so a usage mistake costs no
// read. The edit document is built over the loaded Pixmap's own pixels, so the mask changes the
// very bytes that writePicture later writes.
int runMask(const std::vector<std::string> &argv)
{
    const Args args(argv, { "--rect", "--code", "--width" }, {});
    args.expectPositional(3, kMaskUsage);
    const std::string &op = args.positional()[0];
    const std::vector<std::string> &names = maskOpNames();
    if (std::find(names.begin(), names.end(), op) == names.end())
        throw CliError("unknown mask '" + op + "'; usage: korimo-cli " + kMaskUsage, kExitUsage);
    const MaskOptions options = maskOptions(args, op);

    Pixmap picture = loadPicture(args.positional()[1]);
    auto image
        = EditImage::CreateEditImage(picture.Width, picture.Height, nullptr, picture.Pixels.data());
    if (!image)
        throw CliError("not enough memory for the picture");
    // Without --rect the mask covers pictureRect, the whole picture.
    const Rect rect = args.has("--rect") ? parseRect(*args.value("--rect")) : image->pictureRect();
    applyMaskOp(*image, op, rect, options.code, options.width);
    // Drops the edit document before the write, which leaves only the Pixmap holding the masked
    // pixels.
    image.reset();
    writePicture(args.positional()[2], picture);
    return kExitOk;
}

// Registers the command during static initialisation, before main looks up its name.
const CommandRegistrar maskCommand("mask", kMaskUsage, runMask);

} // namespace

} // namespace korimo::cli
