// filter: one image filter applied to the base picture, whole or inside a rectangle, as
// the edit panel's filter buttons apply it.
#include "cli/cli.h"
#include "cli/edit_base_picture.h"

#include "engine/edit_image.h"
#include "engine/filters.h"

#include <climits>
#include <ctime>
#include <optional>

namespace korimo::cli {

namespace {

const char *const kFilterUsage
    = "filter mosaic|varmosaic|noise|emboss|blur|sharpen|vwave|hwave IN OUT "
      "[--rect l,t,r,b] [--size N] [--seed S]";

struct FilterSettings
{
    int32_t mosaicSize;
    uint32_t noiseSeed;
};

struct FilterOp
{
    const char *name;
    void (*apply)(EditImage &image, const FilterSettings &settings);
};

// Captureless lambdas convert to the plain function pointer FilterOp holds. Each name is unique,
// so the lookup below matches at most one.
const FilterOp kFilters[] = {
    { "mosaic", [](EditImage &img, const FilterSettings &s) { Mosaic(img, s.mosaicSize); } },
    { "varmosaic", [](EditImage &img, const FilterSettings &) { VariableMosaic(img); } },
    { "noise", [](EditImage &img, const FilterSettings &s) { AddNoise(img, s.noiseSeed); } },
    { "emboss", [](EditImage &img, const FilterSettings &) { Emboss(img); } },
    { "blur", // one click of the blur button
        [](EditImage &img, const FilterSettings &) {
            BlurPass(img);
            BlurPass(img);
        } },
    { "sharpen", [](EditImage &img, const FilterSettings &) { Sharpen(img); } },
    { "vwave", [](EditImage &img, const FilterSettings &) { WaveVertical(img); } },
    { "hwave", [](EditImage &img, const FilterSettings &) { WaveHorizontal(img); } },
};

int runFilter(const std::vector<std::string> &argv)
{
    const Args args(argv, { "--rect", "--size", "--seed" }, {});
    args.expectPositional(3, kFilterUsage);
    const std::string &name = args.positional()[0];
    const FilterOp *op = nullptr;
    for (const FilterOp &f : kFilters)
        if (name == f.name)
            op = &f;
    if (!op)
        throw CliError(
            "unknown filter '" + name + "'; usage: korimo-cli " + kFilterUsage, kExitUsage);
    // An option the filter would ignore is more likely a mistaken filter name than intent.
    if (args.has("--size") && name != "mosaic")
        throw CliError("--size is only for the mosaic filter", kExitUsage);
    if (args.has("--seed") && name != "noise")
        throw CliError("--seed is only for the noise filter", kExitUsage);
    FilterSettings settings;
    // Both values are computed whatever the filter. The default seed is the current time with its
    // sign bit cleared, so it always passes the 0..INT_MAX range.
    settings.mosaicSize = args.intValue("--size", 8, 1, kMaxPictureSide);
    settings.noiseSeed
        = uint32_t(args.intValue("--seed", int(std::time(nullptr) & INT_MAX), 0, INT_MAX));

    // The rectangle is parsed before the picture is read, so a malformed --rect fails without
    // touching any file.
    const std::optional<Rect> rect
        = args.has("--rect") ? std::optional<Rect>(parseRect(*args.value("--rect"))) : std::nullopt;
    editBasePicture(args.positional()[1], args.positional()[2], [&](EditImage &image, Pixmap &) {
        // Without --rect the WorkRect is left as editBasePicture set it. Otherwise the rectangle
        // is set before the snapshot is taken and the filter applied.
        if (rect)
            image.WorkRect = *rect;
        image.TakeSnapshot();
        op->apply(image, settings);
    });
    return kExitOk;
}

const CommandRegistrar filterCommand("filter", kFilterUsage, runFilter);

} // namespace

} // namespace korimo::cli
