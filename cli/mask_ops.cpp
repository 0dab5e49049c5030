/*
 * Keeps one table of named masks, each entry a function over EditImage that takes a CP code and a
 * run width. maskOpNames builds its list from that table for checks and messages. maskOptions
 * checks the command-line options against the chosen mask before any picture is loaded.
 * applyMaskOp then looks the name up, checks the CP code length, sets WorkRect and snapshots the
 * rectangle, and only then runs the mask. Callers may call it once for each rectangle.
 */
#include "cli/mask_ops.h"

#include "cli/cli.h"
#include "engine/cp_mask.h"
#include "engine/masks.h"

#include <functional>
#include <utility>

namespace korimo::cli {

namespace {

struct MaskOp
{
    std::string name;
    std::function<void(EditImage &, const std::string &code, int glassWidth)> apply;
};

const std::vector<MaskOp> &maskOps()
{
    // Built once on the first call. Each lambda ignores the arguments its mask does not use.
    static const std::vector<MaskOp> ops = {
        { "fl", [](EditImage &img, const std::string &, int) { ApplyFLMask(img); } },
        { "q0", [](EditImage &img, const std::string &, int) { ApplyQ0Mask(img); } },
        { "invert", [](EditImage &img, const std::string &, int) { InvertColours(img); } },
        { "swap", [](EditImage &img, const std::string &, int) { RotateChannels(img); } },
        { "hflip", [](EditImage &img, const std::string &, int) { FlipRectHorizontal(img); } },
        { "vflip", [](EditImage &img, const std::string &, int) { FlipRectVertical(img); } },
        { "win", [](EditImage &img, const std::string &, int) { ApplyWinMask(img); } },
        { "hglass", [](EditImage &img, const std::string &, int w) { ReverseColumnRuns(img, w); } },
        { "vglass", [](EditImage &img, const std::string &, int w) { ReverseRowRuns(img, w); } },
        { "cp", [](EditImage &img, const std::string &code, int) { ApplyCPMask(img, code); } },
    };
    return ops;
}

} // namespace

const std::vector<std::string> &maskOpNames()
{
    // Built from the table, so the names and the table always match, in the table's order.
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const MaskOp &op : maskOps())
            out.push_back(op.name);
        return out;
    }();
    return names;
}

MaskOptions maskOptions(const Args &args, const std::string &op)
{
    // An option the mask would ignore is more likely a mistaken mask name than intent.
    if (args.has("--code") && op != "cp")
        throw CliError("--code is only for the cp mask", kExitUsage);
    if (args.has("--width") && op != "hglass" && op != "vglass")
        throw CliError("--width is only for the hglass and vglass masks", kExitUsage);
    if (op == "cp" && !args.has("--code"))
        throw CliError("the cp mask needs --code CODE", kExitUsage);
    MaskOptions options;
    // The width defaults to 8 and must lie in 2..32. It is filled in even for masks that ignore
    // it.
    options.width = args.intValue("--width", 8, 2, 32);
    // The code is converted to CP932 and stays empty when --code is absent; only cp requires it.
    options.code = toCp932(args.value("--code").value_or(""), "the CP code");
    return options;
}

void applyMaskOp(EditImage &image, const std::string &op, const Rect &rect,
    const std::string &cp932Code, int glassWidth)
{
    // A linear search, with the last match kept. The names in the table are distinct, so there is
    // at most one match.
    const MaskOp *found = nullptr;
    for (const MaskOp &candidate : maskOps())
        if (candidate.name == op)
            found = &candidate;
    if (!found) {
        std::string known;
        for (const std::string &name : maskOpNames())
            known += (known.empty() ? "" : ", ") + name;
        throw CliError("unknown mask '" + op + "' (one of " + known + ")", kExitUsage);
    }
    // These checks run before WorkRect, the snapshot or any pixel is touched, so a refused call
    // leaves the image unchanged.
    if (op == "cp" && (cp932Code.empty() || cp932Code.size() > kMaxCPCodeBytes))
        throw CliError(
            "the CP code must be 1 to " + std::to_string(kMaxCPCodeBytes) + " Shift-JIS bytes long",
            kExitUsage);
    // WorkRect is set before the snapshot and the mask, because both of them act on it.
    image.WorkRect = rect;
    // Masks read the Snapshot only inside their rectangle: a copy of the whole layer
    // would cost a picture-sized pass for a few blocks.
    image.TakeSnapshotOf(rect);
    found->apply(image, cp932Code, glassWidth);
}

} // namespace korimo::cli
