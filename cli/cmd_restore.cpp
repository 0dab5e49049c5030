// protect and restore: saving a masked picture with restore data, and putting the
// stored blocks back.
#include "cli/cli.h"
#include "cli/mask_ops.h"
#include "cli/ppm_rows.h"
#include "cli/work_ahead.h"

#include "browser/core/file_types.h"
#include "engine/edit_image.h"
#include "engine/fresh_memory.h"
#include "engine/pixmap.h"
#include "jpegio/cipher.h"
#include "jpegio/jpeg_encoder.h"
#include "jpegio/jpeg_unit.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <tuple>

namespace korimo::cli {

namespace {

const char *const kProtectUsage
    = "protect IN OUT.jpg --rect l,t,r,b [--rect ...] [--mask OP [--code CODE] [--width N]] "
      "--key KEY [--store-key] [--quality Q] [--comment TEXT]";
const char *const kRestoreUsage = "restore IN OUT [--key KEY]";

// The rows every mask and region of the rectangles lies in, widened to whole 16-row bands
// and one band more on each side: the only rows of the picture the edits and the restore
// data read.
std::pair<int32_t, int32_t> editedRows(const std::vector<Rect> &rects, int32_t height)
{
    int64_t top = height, bottom = 0;
    for (const Rect &r : rects) {
        top = std::min<int64_t>(top, std::min(r.top, r.bottom));
        bottom = std::max<int64_t>(bottom, std::max(r.top, r.bottom));
    }
    top = std::clamp<int64_t>((top / 16 - 1) * 16, 0, height);
    bottom = std::clamp<int64_t>((bottom / 16 + 2) * 16, top, height);
    return { int32_t(top), int32_t(bottom) };
}

// A PPM's base as protect needs it: only the edited rows read into memory (B,G,R), the
// rest left untouched and read from the file again, row by row, while it is encoded.
struct PartialBase
{
    FreshBytes pixels;
    int32_t top = 0;
    int32_t bottom = 0;
};

void allocatePartialBase(const PpmRows &ppm, PartialBase &base)
{
    try {
        base.pixels.resize(size_t(ppm.width()) * 3 * size_t(ppm.height()));
    } catch (const std::bad_alloc &) {
        throw CliError("not enough memory for the picture");
    }
}

void readPartialBase(const PpmRows &ppm, const std::string &in, PartialBase &base)
{
    const size_t stride = size_t(ppm.width()) * 3;
    adviseHugePages(base.pixels.data(), base.pixels.size());
    for (int32_t y = base.top; y < base.bottom; ++y) {
        uint8_t *row = base.pixels.data() + size_t(y) * stride;
        const uint8_t *read = ppm.row(y, row);
        if (!read)
            throw CliError("cannot read " + in);
        if (read != row)
            std::memcpy(row, read, stride);
        swapRedBlue(row, row, size_t(ppm.width()));
    }
}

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

    // A PPM is not read whole: the rows outside the edits go from the file to the encoder
    // (as encode does), giving the bytes the whole picture would.
    PpmRows ppm;
    const bool streamed = extensionOf(in) == ".ppm" && ppm.open(in);
    Pixmap whole;
    PartialBase partial;
    if (streamed) {
        std::tie(partial.top, partial.bottom) = editedRows(rects, ppm.height());
        allocatePartialBase(ppm, partial);
    } else {
        whole = loadPicture(in);
        partial.bottom = whole.Height;
    }
    const int32_t width = streamed ? ppm.width() : whole.Width;
    const int32_t height = streamed ? ppm.height() : whole.Height;
    // No display: the encoder composes the layers row by row as it reads them.
    auto image = EditImage::CreateEditImage(
        width, height, nullptr, streamed ? partial.pixels.data() : whole.Pixels.data());
    if (!image)
        throw CliError("not enough memory for the picture");
    auto edit = [&] {
        if (streamed)
            readPartialBase(ppm, in, partial);
        if (image->AddLayer(partial.top, partial.bottom) != 0)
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
    };

    if (!streamed) {
        edit();
        TJpegUnit unit;
        unit.Key = key;
        unit.StoreKey = args.has("--store-key");
        unit.Quality = quality;
        unit.Comment = comment;
        saveJpeg(unit, out, *image);
        return kExitOk;
    }
    EncodeRequest request;
    setDocumentPicture(request, *image);
    request.rgbRows = true;
    request.quality = quality;
    request.comment = comment;
    std::memcpy(request.key.data(), key.data(), std::min<size_t>(key.size(), 15));
    request.storeKey = args.has("--store-key");
    refuseReadOnlyTarget(out);
    // The rows outside the edited band need nothing of the edits: they are coded while
    // the band is read and masked.
    WorkAhead edits(edit);
    request.restoreInputsReady = [&edits] { return edits.wait(); };
    request.composeRow = [&](int32_t y, uint8_t *scratch) -> const uint8_t * {
        if (y < partial.top || y >= partial.bottom)
            return ppm.row(y, scratch);
        if (!edits.wait())
            return nullptr;
        swapRedBlue(image->ShownRow(y, scratch), scratch, size_t(width));
        return scratch;
    };
    const SaveResult rc = encodeJpegFile(out, request);
    edits.finish(); // a failed edit is why the save failed: its message comes first
    if (ppm.failed())
        throw CliError("cannot read " + in);
    reportSaveResult(out, rc);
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
