/*
 * Decodes and encodes plain JPEG through libjpeg, with each libjpeg object held in a heap wrapper
 * (Decompressor, Compressor) whose destructor frees it whichever way the guarded function returns.
 * The guarded functions call setjmp before touching libjpeg, so a libjpeg error jumps back there
 * and returns -1. The public functions then clear the Pixmap, or leave the output file
 * uncommitted. Decoding reads the header, checks the budget and colour space, applies an optional
 * scale and reads rows straight into the Pixmap. Encoding streams BGR rows through a 64 KiB buffer
 * into a SafeOutputFile and commits it only when libjpeg and the writes succeeded.
 */
#include "jpegio/plain_jpeg.h"

#include "jpegio/decode_budget.h"
#include "jpegio/input_file.h"
#include "jpegio/libjpeg_support.h"
#include "jpegio/safe_output_file.h"

#include <array>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace korimo {

namespace {

// Owns one libjpeg decompressor; destroying a never-created (zeroed) one is harmless.
struct Decompressor
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    MemorySource src;
    jpeg_progress_mgr progress;

    Decompressor()
    {
        // The zeroed struct lets the destructor's jpeg_destroy_decompress run harmlessly when
        // setjmp fires before jpeg_create_decompress. jpeg_create_decompress keeps the err pointer
        // set just below.
        std::memset(&cinfo, 0, sizeof cinfo);
        std::memset(&progress, 0, sizeof progress);
        installErrorManager(err);
        cinfo.err = &err.pub;
    }
    ~Decompressor() { jpeg_destroy_decompress(&cinfo); }
    Decompressor(const Decompressor &) = delete;
    Decompressor &operator=(const Decompressor &) = delete;
};

// Under libjpeg's error return: nothing on this frame needs destruction.
int guardedDecode(
    Decompressor *d, const uint8_t *data, size_t size, Pixmap *out, const DecodeScaleChooser *scale)
{
    j_decompress_ptr cinfo = &d->cinfo;
    // A libjpeg error jumps back here, and setjmp then returns nonzero; d outlives the jump, so
    // the caller's destroy frees whatever libjpeg had allocated.
    if (setjmp(d->err.jump))
        return -1;
    jpeg_create_decompress(cinfo);
    installScanLimit(cinfo, d->progress);
    installMemorySource(cinfo, d->src, data, size);
    jpeg_read_header(cinfo, TRUE);
    // A picture over the decode budget fails here, before any pixel memory is taken.
    if (!applyDecodeBudget(cinfo))
        return -1;
    if (!requestBgrOutput(cinfo))
        return -1;
    if (*scale) {
        const int eighths = (*scale)(int32_t(cinfo->image_width), int32_t(cinfo->image_height));
        // Only 1 to 7 are used; 8, 0 or any other value keeps the full size. For example, 4 on a
        // 1000 x 750 picture asks for 4/8 and decodes 500 x 375.
        if (eighths >= 1 && eighths < 8) {
            cinfo->scale_num = unsigned(eighths);
            cinfo->scale_denom = 8;
        }
    }
    jpeg_start_decompress(cinfo);
    // The Pixmap is allocated only after jpeg_start_decompress, because only then do output_width
    // and output_height hold the scaled size.
    if (!allocatePixmap(*out, int32_t(cinfo->output_width), int32_t(cinfo->output_height)))
        return -1;
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = out->row(int32_t(cinfo->output_scanline));
        // Each row decodes straight into its Pixmap row; a call that returns no row fails the
        // whole decode.
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return -1;
    }
    jpeg_finish_decompress(cinfo);
    return 0;
}

constexpr size_t kOutputChunk = 64 * 1024;

struct FileDestination
{
    jpeg_destination_mgr pub;
    SafeOutputFile *file = nullptr;
    std::array<JOCTET, kOutputChunk> buffer;
};

FileDestination &destinationOf(j_compress_ptr cinfo)
{
    // pub is the first member, so the pointer libjpeg holds to it also points at the whole
    // FileDestination.
    return *reinterpret_cast<FileDestination *>(cinfo->dest);
}

void initDestination(j_compress_ptr cinfo)
{
    FileDestination &dest = destinationOf(cinfo);
    dest.pub.next_output_byte = dest.buffer.data();
    dest.pub.free_in_buffer = dest.buffer.size();
}

boolean emptyOutputBuffer(j_compress_ptr cinfo)
{
    FileDestination &dest = destinationOf(cinfo);
    // Called only when the buffer is full, so the whole buffer is written; writePlainJpeg checks
    // file.failed() afterwards rather than here.
    dest.file->write(dest.buffer.data(), dest.buffer.size());
    initDestination(cinfo);
    return TRUE;
}

void termDestination(j_compress_ptr cinfo)
{
    FileDestination &dest = destinationOf(cinfo);
    // Writes only the filled part. For example, 70000 bytes give one full 65536-byte flush,
    // leaving free_in_buffer at 61072, so 4464 bytes are written here.
    dest.file->write(dest.buffer.data(), dest.buffer.size() - dest.pub.free_in_buffer);
}

struct Compressor
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    FileDestination dest;

    Compressor()
    {
        std::memset(&cinfo, 0, sizeof cinfo);
        installErrorManager(err);
        cinfo.err = &err.pub;
        dest.pub.init_destination = initDestination;
        dest.pub.empty_output_buffer = emptyOutputBuffer;
        dest.pub.term_destination = termDestination;
    }
    ~Compressor() { jpeg_destroy_compress(&cinfo); }
    Compressor(const Compressor &) = delete;
    Compressor &operator=(const Compressor &) = delete;
};

int guardedEncode(Compressor *c, const PixelRows *rows, int quality)
{
    j_compress_ptr cinfo = &c->cinfo;
    if (setjmp(c->err.jump))
        return -1;
    jpeg_create_compress(cinfo);
    // dest is set after jpeg_create_compress, which clears the struct except for err.
    cinfo->dest = &c->dest.pub;
    cinfo->image_width = JDIMENSION(rows->Width);
    cinfo->image_height = JDIMENSION(rows->Height);
    cinfo->input_components = 3;
    // Set before jpeg_set_defaults, which picks the JPEG colour space from in_color_space. BGR
    // matches the byte order PixelRows holds.
    cinfo->in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(cinfo);
    // TRUE keeps quantizer values within the baseline range.
    jpeg_set_quality(cinfo, quality, TRUE);
    jpeg_start_compress(cinfo, TRUE);
    while (cinfo->next_scanline < cinfo->image_height) {
        // libjpeg only reads the rows; its row type is not const.
        JSAMPROW row
            = const_cast<JSAMPROW>(rows->Top + ptrdiff_t(cinfo->next_scanline) * rows->Stride);
        jpeg_write_scanlines(cinfo, &row, 1);
    }
    jpeg_finish_compress(cinfo);
    return 0;
}

// The libjpeg structures are large; a shortage of memory is a failed load or save.
template <typename T> std::unique_ptr<T> makeOwner()
{
    try {
        return std::make_unique<T>();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

} // namespace

PixelRows rowsOf(const Pixmap &pixmap)
{
    if (pixmap.isNull())
        return {};
    return { pixmap.Width, pixmap.Height, pixmap.row(0), ptrdiff_t(pixmap.rowStride()) };
}

PixelRows rowsOf(const DisplayBuffer &surface)
{
    if (surface.isNull())
        return {};
    // Top is the picture's first row and the stride is negated, so each following row lies stride
    // bytes lower in memory.
    return { surface.width(), surface.height(), surface.pictureRow(0),
        -ptrdiff_t(surface.stride()) };
}

int decodePlainJpeg(const uint8_t *data, size_t size, Pixmap &out, const DecodeScaleChooser &scale)
{
    // Cleared first so that every early return leaves out empty.
    out = Pixmap();
    if (!data || size == 0)
        return -1;
    const auto d = makeOwner<Decompressor>();
    // guardedDecode may leave a partly filled Pixmap on failure, hence the second clear.
    if (!d || guardedDecode(d.get(), data, size, &out, &scale) != 0) {
        out = Pixmap();
        return -1;
    }
    return 0;
}

int readPlainJpeg(const std::string &path, Pixmap &out, const DecodeScaleChooser &scale)
{
    out = Pixmap();
    // A file larger than the pixels it may decode to is not taken into memory.
    std::vector<uint8_t> bytes;
    // The decode budget in bytes also caps the file size read.
    if (readWholeFile(path, bytes, decodeBudgetBytes()) != WholeFileRead::Ok)
        return -1;
    return decodePlainJpeg(bytes.data(), bytes.size(), out, scale);
}

int writePlainJpeg(const std::string &path, const PixelRows &rows, int quality)
{
    if (path.empty() || !rows.Top || !isSupportedPictureSize(rows.Width, rows.Height))
        return -1;
    SafeOutputFile file;
    if (!file.open(path))
        return -1;
    // An early return drops the SafeOutputFile without commit, so a file already at path stays as
    // it was.
    const auto c = makeOwner<Compressor>();
    if (!c)
        return -1;
    c->dest.file = &file;
    // libjpeg reports no write errors, so the file's own failure flag is checked as well.
    if (guardedEncode(c.get(), &rows, quality) != 0 || file.failed())
        return -1;
    return file.commit() ? 0 : -1;
}

} // namespace korimo
