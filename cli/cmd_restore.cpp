// protect and restore: saving a masked picture with restore data, and putting the
// stored blocks back.
#include "cli/cli.h"
#include "cli/mask_ops.h"

#include "browser/core/file_types.h"
#include "engine/edit_image.h"
#include "jpegio/cipher.h"
#include "jpegio/jpeg_unit.h"

namespace korimo::cli {

namespace {

const char *const kProtectUsage =
        "protect IN OUT.jpg --rect l,t,r,b [--rect ...] [--mask OP [--code CODE] [--width N]] "
        "--key KEY [--store-key] [--quality Q] [--comment TEXT]";
const char *const kRestoreUsage = "restore IN OUT [--key KEY]";

int runProtect(const std::vector<std::string> &argv)
{
    const Args args(argv,
                    { "--rect", "--mask", "--code", "--width", "--key", "--quality", "--comment" },
                    { "--store-key" });
    args.expectPositional(2, kProtectUsage);
    const std::string &in = args.positional()[0];
    const std::string &out = args.positional()[1];
    const std::string ext = extensionOf(out);
    if (ext != ".jpg" && ext != ".jpeg")
        throw CliError("protect writes a .jpg file", kExitUsage);
    const std::vector<std::string> rectTexts = args.values("--rect");
    if (rectTexts.empty())
        throw CliError("protect needs at least one --rect", kExitUsage);
    const std::string key = toCp932(args.value("--key").value_or(""), "the key");
    if (key.empty())
        throw CliError("protect needs a --key", kExitUsage);
    if (key.find('\0') != std::string::npos)
        throw CliError("the key cannot hold a zero byte", kExitUsage);
    const std::optional<std::string> op = args.value("--mask");
    if (!op && (args.has("--code") || args.has("--width")))
        throw CliError("--code and --width go with --mask", kExitUsage);
    const MaskOptions maskOpts = op ? maskOptions(args, *op) : MaskOptions();
    const int quality = args.intValue("--quality", 90, 0, 101);
    const std::string comment = toCp932(args.value("--comment").value_or(""), "the comment");
    std::vector<Rect> rects;
    for (const std::string &text : rectTexts)
        rects.push_back(parseRect(text));

    Pixmap base = loadPicture(in);
    // No display: the encoder composes the layers row by row as it reads them.
    auto image = EditImage::CreateEditImage(base.Width, base.Height, nullptr, base.Pixels.data());
    if (!image || image->AddLayer() != 0)
        throw CliError("not enough memory for the picture");
    image->SelectLayer(1);
    for (const Rect &r : rects) {
        image->WorkRect = r;
        image->SetRegionRect(false);
    }
    if (op) {
        for (const Rect &r : rects)
            applyMaskOp(*image, *op, r, maskOpts.code, maskOpts.width);
    }
    image->SelectLayer(0);
    image->SetVisibleBits(0b11);
    image->PrepareSave();

    TJpegUnit unit;
    unit.Key = key;
    unit.StoreKey = args.has("--store-key");
    unit.Quality = quality;
    unit.Comment = comment;
    saveJpeg(unit, out, *image);
    return kExitOk;
}

int runRestore(const std::vector<std::string> &argv)
{
    const Args args(argv, { "--key" }, {});
    args.expectPositional(2, kRestoreUsage);
    const std::string &in = args.positional()[0];
    const std::string &out = args.positional()[1];
    const std::string ext = extensionOf(out);
    if (ext != ".ppm" && ext != ".bmp" && ext != ".jpg" && ext != ".jpeg")
        throw CliError("restore writes a .ppm, .bmp or .jpg file", kExitUsage);
    SetCipherKey(CipherDirection::Decipher, toCp932(args.value("--key").value_or(""), "the key"));
    TJpegUnit unit;
    loadWithUnit(unit, in, false);
    if (unit.Image->RestoreDamaged)
        throw CliError("the restore data of " + in + " is damaged", kExitKeyFailed);
    if (unit.KeyFailed)
        throw CliError("the key does not open the restore data of " + in, kExitKeyFailed);
    if (!unit.RestoreData)
        throw CliError(in + " holds no restore data", kExitNoRestoreData);

    // The reader has checked the record against the picture: its bitmap fits.
    Pixmap &base = unit.Image->Pixels;
    auto image = EditImage::CreateEditImage(base.Width, base.Height, nullptr, base.Pixels.data());
    if (!image)
        throw CliError("not enough memory for the picture");
    image->RestoreStoredBlocks(*unit.RestoreData);
    writePicture(out, base);
    return kExitOk;
}

const CommandRegistrar protectCommand("protect", kProtectUsage, runProtect);
const CommandRegistrar restoreCommand("restore", kRestoreUsage, runRestore);

} // namespace

} // namespace korimo::cli
