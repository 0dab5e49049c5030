// Argument parsing and picture files for korimo-cli.
#include "cli/cli.h"

#include "browser/core/file_types.h"
#include "engine/edit_image.h"
#include "jpegio/jpeg_unit.h"
#include "jpegio/ppm_reader.h"
#include "jpegio/safe_output_file.h"
#include "jpegio/text_codec.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

namespace korimo::cli {

// Reads the words once, left to right. A word shorter than three characters or not starting with
// "--" is positional, so "-", "--" and "-q" all land in m_positional. Each option occurrence is
// kept in the multimap, so a repeated option adds another value. An unknown name, a value given to
// a flag, or a value option with nothing after it throws with kExitUsage (2).
Args::Args(const std::vector<std::string> &args, const std::vector<std::string> &valueOptions,
    const std::vector<std::string> &flags)
{
    auto known = [](const std::vector<std::string> &list, const std::string &name) {
        return std::find(list.begin(), list.end(), name) != list.end();
    };
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string &a = args[i];
        if (a.size() < 3 || a.compare(0, 2, "--") != 0) {
            m_positional.push_back(a);
            continue;
        }
        std::string name = a;
        std::optional<std::string> inlineValue;
        // Only the first "=" splits: "--comment=a=b" gives name "--comment" and value "a=b", and
        // "--quality=" gives an empty inline value rather than taking the next word.
        const size_t eq = a.find('=');
        if (eq != std::string::npos) {
            name = a.substr(0, eq);
            inlineValue = a.substr(eq + 1);
        }
        if (known(flags, name)) {
            if (inlineValue)
                throw CliError("option " + name + " takes no value", kExitUsage);
            // A flag's value is empty; only its presence, seen through has(), means anything.
            m_values.emplace(name, std::string());
        } else if (known(valueOptions, name)) {
            if (inlineValue) {
                m_values.emplace(name, *inlineValue);
            } else {
                if (i + 1 >= args.size())
                    throw CliError("option " + name + " needs a value", kExitUsage);
                // The next word is taken as the value even when it starts with "--", so "--comment
                // --x" sets the comment to "--x" instead of failing as an unknown option.
                m_values.emplace(name, args[++i]);
            }
        } else {
            throw CliError("unknown option " + name, kExitUsage);
        }
    }
}

// The count must match exactly; too few or too many words both print the command's usage line and
// exit with code 2.
void Args::expectPositional(size_t count, const char *usage) const
{
    if (m_positional.size() != count)
        throw CliError(std::string("usage: korimo-cli ") + usage, kExitUsage);
}

// Equal keys keep their insertion order in a std::multimap, so the last element of the range is
// the last occurrence on the command line: "--quality 80 --quality 90" gives "90".
std::optional<std::string> Args::value(const std::string &name) const
{
    const auto range = m_values.equal_range(name);
    if (range.first == range.second)
        return std::nullopt;
    return std::prev(range.second)->second;
}

// Every occurrence of the option, in command-line order; empty when the option was not given.
std::vector<std::string> Args::values(const std::string &name) const
{
    std::vector<std::string> out;
    const auto range = m_values.equal_range(name);
    for (auto it = range.first; it != range.second; ++it)
        out.push_back(it->second);
    return out;
}

// strtol only sets errno on failure, so it is cleared first; ERANGE then rejects values beyond
// long. Empty text and trailing characters ("90x") are refused, while leading spaces and a sign
// are accepted by strtol.
static bool parseInt(const std::string &text, long &out)
{
    if (text.empty())
        return false;
    errno = 0;
    char *end = nullptr;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && end && *end == '\0';
}

// An absent option returns fallback without checking it against min and max. A present one must
// parse and lie in [min, max]: "--quality 150" with 0..101 throws "--quality must be a whole
// number from 0 to 101".
int Args::intValue(const std::string &name, int fallback, int min, int max) const
{
    const auto text = value(name);
    if (!text)
        return fallback;
    long v;
    if (!parseInt(*text, v) || v < min || v > max)
        throw CliError(name + " must be a whole number from " + std::to_string(min) + " to "
                + std::to_string(max),
            kExitUsage);
    return int(v);
}

// Exactly four integers: the first three parts must end at a comma and the fourth must not. So
// "1,2,3" fails at the third part and "1,2,3,4,5" at the fourth. "10,20,110,220" gives left 10,
// top 20, right 110, bottom 220, with no check that left is below right.
Rect parseRect(const std::string &text)
{
    long v[4];
    size_t start = 0;
    for (int i = 0; i < 4; ++i) {
        const size_t comma = text.find(',', start);
        const bool last = i == 3;
        if (last != (comma == std::string::npos))
            throw CliError("a rectangle is l,t,r,b: " + text, kExitUsage);
        const std::string part = text.substr(start, last ? std::string::npos : comma - start);
        // The bounds keep each value inside int32_t before the narrowing below; -2147483648 itself
        // is refused.
        if (!parseInt(part, v[i]) || v[i] < -2147483647L || v[i] > 2147483647L)
            throw CliError("a rectangle is l,t,r,b: " + text, kExitUsage);
        start = comma + 1;
    }
    return { int32_t(v[0]), int32_t(v[1]), int32_t(v[2]), int32_t(v[3]) };
}

std::string extensionOf(const std::string &path)
{
    std::string key = ExtensionKey(path);
    key.pop_back(); // the ";"
    return key;
}

std::string toCp932(const std::string &utf8, const char *what)
{
    const auto bytes = utf8ToCp932(utf8);
    if (!bytes)
        throw CliError(std::string(what) + " has characters Shift-JIS cannot hold", kExitUsage);
    return *bytes;
}

namespace {

// One wording for every output that cannot be written, with the reason where known.
CliError cannotWrite(const std::string &path, int error)
{
    // Only EACCES on a path isReadOnlyPath confirms gets the read-only wording. Any other nonzero
    // error appends strerror's text, and 0 gives the bare "cannot write PATH".
    if (error == EACCES && isReadOnlyPath(path))
        return CliError("cannot write " + path + ": the file is read-only");
    return CliError(
        "cannot write " + path + (error ? ": " + std::string(std::strerror(error)) : ""));
}

// A maxval of 255 means one byte per sample: a 640x480 picture gets "P6\n640 480\n255\n".
std::string ppmHeader(int32_t width, int32_t height)
{
    return "P6\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
}

// The Pixmap is const, so each row is swapped into a scratch row before writing rather than in
// place. The individual writes are not checked; the outcome is taken from commit.
void writePpm(const std::string &path, const Pixmap &p)
{
    SafeOutputFile out;
    if (!out.open(path))
        throw cannotWrite(path, out.error());
    const std::string header = ppmHeader(p.Width, p.Height);
    out.write(reinterpret_cast<const uint8_t *>(header.data()), header.size());
    std::vector<uint8_t> row(p.rowStride());
    for (int32_t y = 0; y < p.Height; ++y) {
        swapRedBlue(p.row(y), row.data(), size_t(p.Width));
        out.write(row.data(), row.size());
    }
    if (!out.commit())
        throw cannotWrite(path, out.error());
}

// Least significant byte first, the little-endian order every bitmap header field uses.
void put32(std::vector<uint8_t> &h, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        h.push_back(uint8_t(v >> (8 * i)));
}

void put16le(std::vector<uint8_t> &h, uint16_t v)
{
    h.push_back(uint8_t(v));
    h.push_back(uint8_t(v >> 8));
}

// 24-bit bottom-up Windows bitmap.
void writeBmp(const std::string &path, const Pixmap &p)
{
    // Bitmap rows are padded to a multiple of 4 bytes: width 5 needs 15 bytes and gets 16, while
    // width 4 needs exactly 12.
    const uint32_t stride = (uint32_t(p.Width) * 3 + 3) & ~3u;
    const uint64_t imageSize = uint64_t(stride) * uint32_t(p.Height);
    // The file size field is 32 bits; 54 is the 14-byte file header plus the 40-byte info header.
    if (imageSize + 54 > 0xFFFFFFFFull)
        throw CliError(path + ": the picture is too large for a bitmap file");
    std::vector<uint8_t> h;
    h.push_back('B');
    h.push_back('M');
    // In order: file size, reserved, pixel offset 54, info header size 40, width, and a positive
    // height, which marks the rows as bottom-up.
    put32(h, uint32_t(54 + imageSize));
    put32(h, 0);
    put32(h, 54);
    put32(h, 40);
    put32(h, uint32_t(p.Width));
    put32(h, uint32_t(p.Height));
    // One plane, 24 bits, no compression, image size, 2835 pixels per metre both ways, and no
    // palette or important colours.
    put16le(h, 1);
    put16le(h, 24);
    put32(h, 0);
    put32(h, uint32_t(imageSize));
    put32(h, 2835);
    put32(h, 2835);
    put32(h, 0);
    put32(h, 0);
    SafeOutputFile out;
    if (!out.open(path))
        throw cannotWrite(path, out.error());
    out.write(h.data(), h.size());
    const uint8_t pad[3] = { 0, 0, 0 };
    // A positive height stores the bottom row first. Rows are written as the Pixmap holds them,
    // each followed by zero bytes up to stride.
    for (int32_t y = p.Height - 1; y >= 0; --y) {
        out.write(p.row(y), p.rowStride());
        out.write(pad, stride - p.rowStride());
    }
    if (!out.commit())
        throw cannotWrite(path, out.error());
}

} // namespace

// Invalid and None fall through to the text after the switch. A ".ppm" path gets PPM wording:
// "a.ppm" with Unsupported reads "a.ppm: only 8-bit PPM files are read".
std::string readFailureText(const std::string &path, ReadFailure failure)
{
    switch (failure) {
    case ReadFailure::Unreadable:
        return "cannot read " + path;
    case ReadFailure::Unsupported:
        return extensionOf(path) == ".ppm" ? path + ": only 8-bit PPM files are read"
                                           : path + ": this kind of picture is not read";
    case ReadFailure::Truncated:
        return path + " is truncated";
    case ReadFailure::TooLarge:
        return path + ": the picture is too large to load";
    case ReadFailure::Invalid:
    case ReadFailure::None:
        break;
    }
    return extensionOf(path) == ".ppm" ? path + " is not a binary PPM (P6) file"
                                       : "cannot load " + path;
}

// Chosen by extension alone: any ".ppm" name goes to readPpmFile whatever its content. Every other
// name goes through TJpegUnit, and the decoded pixels are moved out rather than copied.
Pixmap loadPicture(const std::string &path)
{
    DecodedImage picture;
    if (extensionOf(path) == ".ppm") {
        const ReadFailure rc = readPpmFile(path, picture);
        if (rc != ReadFailure::None)
            throw CliError(readFailureText(path, rc));
        return std::move(picture.Pixels);
    }
    TJpegUnit unit;
    loadWithUnit(unit, path, false);
    return std::move(unit.Image->Pixels);
}

// Decides by file name through FileExtType, after building the ActiveFilter global as loadWithUnit
// does. It returns false only for a name that is not JPEG; every other failure throws.
bool decodeJpegToPpm(const std::string &in, const std::string &out)
{
    ActiveFilter = BuildActiveFilter(joJPEG | joBMP | joMMedia);
    if (FileExtType(in) != ftJPEG)
        return false;
    // The file is begun once the headers have been read, and each band of rows goes to it
    // in the order libjpeg gives, R,G,B, as a PPM stores them.
    SafeOutputFile file;
    bool writeFailed = false;
    size_t rowBytes = 0;
    DecodedRowSink sink;
    sink.rgb = true;
    // The output is opened only once the headers are known, so a file that fails before them
    // creates nothing. With sink.rgb set, a row is width*3 bytes: width 1000 gives 3000 bytes per
    // row.
    sink.start = [&](int32_t width, int32_t height) {
        writeFailed = !file.open(out);
        rowBytes = size_t(width) * 3;
        const std::string header = ppmHeader(width, height);
        if (!writeFailed)
            file.write(reinterpret_cast<const uint8_t *>(header.data()), header.size());
        return !writeFailed;
    };
    // The row index is ignored because bands arrive in order and are appended.
    sink.rows = [&](const uint8_t *rows, int32_t, int32_t count) {
        file.write(rows, rowBytes * size_t(count));
        return !file.failed();
    };
    TJpegUnit unit;
    const int rc = unit.LoadRows(in, sink);
    // Output failures are checked first, so an unwritable OUT is named even when the decode also
    // stopped. Only after both checks pass is the file committed.
    if (writeFailed || file.failed())
        throw cannotWrite(out, file.error());
    if (rc != 0)
        throw CliError(readFailureText(in, unit.Failure));
    if (!file.commit())
        throw cannotWrite(out, file.error());
    return true;
}

// The type comes from the file name, not its content. A nonzero result from LoadHeaders or
// LoadImage becomes the text for unit.Failure.
void loadWithUnit(TJpegUnit &unit, const std::string &path, bool headersOnly)
{
    ActiveFilter = BuildActiveFilter(joJPEG | joBMP | joMMedia);
    const TFileExtType type = FileExtType(path);
    if (type != ftJPEG && type != ftBMP)
        throw CliError(path + ": not a JPEG, bitmap or PPM file name");
    if ((headersOnly ? unit.LoadHeaders(path) : unit.LoadImage(path)) != 0)
        throw CliError(readFailureText(path, unit.Failure));
}

// The output extension picks the writer. Quality and comment matter only for .jpg and .jpeg, and
// .ppm and .bmp ignore them.
void writePicture(
    const std::string &path, const Pixmap &picture, int quality, const std::string &comment)
{
    const std::string ext = extensionOf(path);
    if (ext == ".ppm")
        return writePpm(path, picture);
    if (ext == ".bmp")
        return writeBmp(path, picture);
    if (ext != ".jpg" && ext != ".jpeg")
        throw CliError(path + ": the output must end in .ppm, .bmp or .jpg");

    // No display: the encoder reads the picture as the document shows it, row by row.
    auto image = EditImage::CreateEditImage(
        picture.Width, picture.Height, nullptr, const_cast<uint8_t *>(picture.Pixels.data()));
    if (!image)
        throw CliError("not enough memory for the picture");
    // PrepareSave runs before the encoder reads the document, as the program does before saving.
    image->PrepareSave();
    TJpegUnit unit;
    unit.Quality = quality;
    unit.Comment = comment;
    saveJpeg(unit, path, *image);
}

// EACCES is passed so that cannotWrite, checking isReadOnlyPath again, picks its read-only
// wording.
void refuseReadOnlyTarget(const std::string &path)
{
    // The encoder reports no reason; a read-only target is the one worth naming.
    if (isReadOnlyPath(path))
        throw cannotWrite(path, EACCES);
}

// Create and write failures carry no errno, so cannotWrite gets 0 and prints only "cannot write
// PATH". Codes not listed here are shown with their number.
void reportSaveResult(const std::string &path, SaveResult rc)
{
    switch (rc) {
    case kSaveOk:
        return;
    case kSaveRestoreTooLarge:
        throw CliError("the masked area is too large for the restore data of " + path
            + "; nothing was written");
    case kSaveOutOfMemory:
        throw CliError("not enough memory to save " + path);
    case kSaveCreateFailed:
    case kSaveWriteFailed:
        throw cannotWrite(path, 0);
    default:
        throw CliError("cannot write " + path + " (code " + std::to_string(int(rc)) + ")");
    }
}

// The read-only check runs before SaveImage, so a refused target is never opened.
void saveJpeg(TJpegUnit &unit, const std::string &path, const EditImage &image)
{
    refuseReadOnlyTarget(path);
    reportSaveResult(path, unit.SaveImage(path, image));
}

} // namespace korimo::cli
