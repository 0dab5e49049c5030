// transform: quarter turns, mirror, flip and trim of a whole picture.
#include "cli/cli.h"
#include "cli/edit_base_picture.h"

#include "engine/edit_image.h"
#include "engine/transforms.h"

namespace korimo::cli {

namespace {

// Only trim accepts --rect.
const char *const kTransformUsage = "transform rotr|rotl|mirror|flip|trim IN OUT [--rect l,t,r,b]";

// runTransform has already checked op, so any name other than the first four is trim. rotr passes
// 0 and rotl passes 1 to RotatePicture. The rotations and trim also get the Pixmap, because they
// change the picture's size.
bool applyTransform(EditImage &image, Pixmap &picture, const std::string &op, const Rect &rect)
{
    if (op == "rotr")
        return RotatePicture(image, picture, 0);
    if (op == "rotl")
        return RotatePicture(image, picture, 1);
    if (op == "mirror")
        return MirrorPicture(image);
    if (op == "flip")
        return FlipPicture(image);
    return TrimPicture(image, picture, rect);
}

int runTransform(const std::vector<std::string> &argv)
{
    const Args args(argv, { "--rect" }, {});
    args.expectPositional(3, kTransformUsage);
    const std::string &op = args.positional()[0];
    // Rejects an unknown transform before the picture is loaded.
    if (op != "rotr" && op != "rotl" && op != "mirror" && op != "flip" && op != "trim")
        throw CliError(
            "unknown transform '" + op + "'; usage: korimo-cli " + kTransformUsage, kExitUsage);
    // trim cannot run without a rectangle, and the other transforms refuse one, so a stray --rect
    // is not silently ignored.
    if (op == "trim" && !args.has("--rect"))
        throw CliError("trim needs --rect l,t,r,b", kExitUsage);
    if (op != "trim" && args.has("--rect"))
        throw CliError("--rect is only for trim", kExitUsage);
    // The default Rect is passed to the transforms that never read it.
    const Rect rect = op == "trim" ? parseRect(*args.value("--rect")) : Rect();

    // editBasePicture loads the input, runs this edit and writes the output; a CliError thrown
    // here leaves no output written.
    editBasePicture(
        args.positional()[1], args.positional()[2], [&](EditImage &image, Pixmap &picture) {
            if (!applyTransform(image, picture, op, rect))
                throw CliError("trim keeps less than 8 x 8 pixels of the picture");
        });
    return kExitOk;
}

const CommandRegistrar transformCommand("transform", kTransformUsage, runTransform);

} // namespace

} // namespace korimo::cli
