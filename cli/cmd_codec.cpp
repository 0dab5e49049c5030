// encode, decode and info: pictures in and out through the codec.
#include "cli/cli.h"
#include "cli/json_writer.h"
#include "cli/ppm_rows.h"

#include "browser/core/file_types.h"
#include "jpegio/cipher.h"
#include "jpegio/code_texts.h"
#include "jpegio/jpeg_encoder.h"
#include "jpegio/jpeg_unit.h"
#include "jpegio/ppm_reader.h"
#include "jpegio/text_codec.h"

#include <cstdio>

namespace korimo::cli {

namespace {

// Printed by expectPositional after "usage: korimo-cli ", and registered with each command below.
const char *const kEncodeUsage = "encode IN OUT.jpg [--quality Q] [--comment TEXT]";
const char *const kDecodeUsage = "decode IN OUT(.ppm|.bmp)";
const char *const kInfoUsage = "info IN [--key KEY]";

// A picture saved without edits is its base picture as it stands, so a PPM goes from its
// file straight to the encoder's threads, row by row: the bytes the edit document would
// write, without reading the whole picture into memory first.
void encodePpmRows(const PpmRows &ppm, const std::string &in, const std::string &out, int quality,
    const std::string &comment)
{
    // rgbRows tells the encoder the rows come as R,G,B, the PPM order. composeRow reads row y from
    // the file into the encoder's scratch buffer on request.
    EncodeRequest request;
    request.width = ppm.width();
    request.height = ppm.height();
    request.rgbRows = true;
    request.composeRow = [&ppm](int32_t y, uint8_t *scratch) { return ppm.row(y, scratch); };
    request.quality = quality;
    request.comment = comment;
    // Checked before encoding so a read-only OUT is refused before anything is written.
    refuseReadOnlyTarget(out);
    const SaveResult rc = encodeJpegFile(out, request);
    // A PPM that fails partway is reported as a read failure of IN, ahead of whatever the encoder
    // returned.
    if (ppm.failed())
        throw CliError("cannot read " + in);
    reportSaveResult(out, rc);
}

// The output extension and options are checked before IN is touched. A ".ppm" that PpmRows opens
// is streamed; any other input, or a PPM it cannot open, is loaded whole. That gives readPpmFile's
// specific message for a bad PPM.
int runEncode(const std::vector<std::string> &argv)
{
    const Args args(argv, { "--quality", "--comment" }, {});
    args.expectPositional(2, kEncodeUsage);
    const std::string &out = args.positional()[1];
    const std::string ext = extensionOf(out);
    if (ext != ".jpg" && ext != ".jpeg")
        throw CliError("encode writes a .jpg file", kExitUsage);
    const int quality = args.intValue("--quality", 90, 0, 101);
    const std::string comment = toCp932(args.value("--comment").value_or(""), "the comment");
    const std::string &in = args.positional()[0];
    PpmRows ppm;
    if (extensionOf(in) == ".ppm" && ppm.open(in)) {
        encodePpmRows(ppm, in, out, quality, comment);
        return kExitOk;
    }
    writePicture(out, loadPicture(in), quality, comment);
    return kExitOk;
}

int runDecode(const std::vector<std::string> &argv)
{
    const Args args(argv, {}, {});
    args.expectPositional(2, kDecodeUsage);
    const std::string &out = args.positional()[1];
    const std::string ext = extensionOf(out);
    if (ext != ".ppm" && ext != ".bmp")
        throw CliError("decode writes a .ppm or .bmp file", kExitUsage);
    const std::string &in = args.positional()[0];
    // Only a .ppm output from a non-PPM input streams. A bitmap makes decodeJpegToPpm return false
    // and falls back to a whole load, as does PPM to PPM.
    if (ext == ".ppm" && extensionOf(in) != ".ppm" && decodeJpegToPpm(in, out))
        return kExitOk;
    writePicture(out, loadPicture(in));
    return kExitOk;
}

int runInfo(const std::vector<std::string> &argv)
{
    const Args args(argv, { "--key" }, {});
    args.expectPositional(1, kInfoUsage);
    const std::string &in = args.positional()[0];
    // The key is set before loading so the headers' restore data can be checked; without --key an
    // empty key is set.
    SetCipherKey(CipherDirection::Decipher, toCp932(args.value("--key").value_or(""), "the key"));
    // Only the headers are read: the answer comes at once whatever the picture's size.
    TJpegUnit unit;
    DecodedImage ppm;
    if (extensionOf(in) == ".ppm") {
        const ReadFailure rc = readPpmInfo(in, ppm);
        if (rc != ReadFailure::None)
            throw CliError(readFailureText(in, rc));
    } else {
        loadWithUnit(unit, in, true);
    }
    // unit.Image is filled only when loadWithUnit ran; otherwise the PPM's header fields are
    // reported.
    const DecodedImage &img = unit.Image ? *unit.Image : ppm;

    std::string json = "{\"width\": " + std::to_string(img.Width)
        + ", \"height\": " + std::to_string(img.Height)
        + ", \"file_size\": " + std::to_string(img.FileSize) + ", \"comment\": ";
    // The comment is converted from the file's text encoding to UTF-8, and is JSON null when the
    // file has none.
    json += img.Comment ? jsonString(fileTextToUtf8(*img.Comment)) : "null";
    json += ", \"code_texts\": [";
    bool first = true;
    for (const std::string &text :
        CodeTextsFromTrailer(img.CodeTextsLength, img.CodeTexts.data())) {
        // Empty entries from the trailer are left out of the array.
        if (text.empty())
            continue;
        json += (first ? "" : ", ") + jsonString(text);
        first = false;
    }
    json += "], \"restore\": ";
    // "restore" is null when the file carries no restore header; key_ok then does not appear.
    if (!img.RestoreHeader) {
        json += "null";
    } else {
        const RestoreHeaderInfo &h = *img.RestoreHeader;
        json += "{\"version\": " + std::to_string(h.Version)
            + ", \"bitmap_bytes\": " + std::to_string(h.BitmapLength) + ", \"compressed_bytes\": "
            + std::to_string(h.CompressedLength) + ", \"blocks\": " + std::to_string(h.BlockCount)
            + ", \"coded_bytes\": " + std::to_string(h.CodedLength) + ", \"checksum\": "
            + std::to_string(h.Checksum) + ", \"key_stored\": " + (h.KeyStored ? "true" : "false")
            + ", \"key_ok\": " + (unit.KeyFailed ? "false" : "true") + "}";
    }
    json += "}\n";
    std::fputs(json.c_str(), stdout);
    return kExitOk;
}

const CommandRegistrar encodeCommand("encode", kEncodeUsage, runEncode);
const CommandRegistrar decodeCommand("decode", kDecodeUsage, runDecode);
const CommandRegistrar infoCommand("info", kInfoUsage, runInfo);

} // namespace

} // namespace korimo::cli
