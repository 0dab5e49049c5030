/*
 * Decodes a JPEG file into a reduced BGR pixmap for thumbnails, feeding libjpeg from a file
 * descriptor in 64 KiB reads through its own source manager. readJpegThumbnail checks the scale
 * and opens the file, then guardedDecode sets up libjpeg under setjmp. Any libjpeg error returns
 * -1, including the abort that the progress callback raises for too many scans, a cancel request
 * or a passed deadline. ThumbnailDecompressor keeps the libjpeg state, error manager, source and
 * progress monitor together, and its destructor frees libjpeg's memory however the decode ended.
 */
#include "jpegio/thumbnail_jpeg.h"

#include "jpegio/decode_budget.h"
#include "jpegio/libjpeg_support.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <memory>
#include <new>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace korimo {

namespace {

constexpr size_t kReadChunk = 64 * 1024;
// The two bytes of an end-of-image marker, handed to libjpeg when the file runs out so that it
// still sees a proper end.
const JOCTET kEoi[2] = { 0xFF, JPEG_EOI };

// Closes the descriptor on every return path of readJpegThumbnail, including the early failures.
struct FileDescriptor
{
    int fd = -1;
    ~FileDescriptor()
    {
        if (fd >= 0)
            close(fd);
    }
};

struct FileSource
{
    // pub comes first so that the jpeg_source_mgr pointer libjpeg holds can be cast back to the
    // whole FileSource, which sourceOf relies on.
    jpeg_source_mgr pub;
    int fd = -1;
    std::array<JOCTET, kReadChunk> buffer;
};

struct ThumbnailDecompressor
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    FileSource src;
    jpeg_progress_mgr progress;
    const std::atomic<bool> *cancel = nullptr;
    std::chrono::steady_clock::time_point deadline;

    ThumbnailDecompressor()
    {
        // Zeroing cinfo leaves its memory manager null, so jpeg_destroy_decompress in the
        // destructor does nothing if jpeg_create_decompress never ran.
        std::memset(&cinfo, 0, sizeof cinfo);
        std::memset(&progress, 0, sizeof progress);
        installErrorManager(err);
        cinfo.err = &err.pub;
    }
    ~ThumbnailDecompressor() { jpeg_destroy_decompress(&cinfo); }
    ThumbnailDecompressor(const ThumbnailDecompressor &) = delete;
    ThumbnailDecompressor &operator=(const ThumbnailDecompressor &) = delete;
};

// libjpeg calls this during decoding; it finds its decompressor through client_data and raises an
// error that jumps back to guardedDecode's setjmp.
void watchProgress(j_common_ptr cinfo)
{
    const auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    const auto *owner = static_cast<const ThumbnailDecompressor *>(cinfo->client_data);
    if (d->input_scan_number > kMaxScans
        || (owner->cancel && owner->cancel->load(std::memory_order_relaxed))
        || std::chrono::steady_clock::now() > owner->deadline)
        ERREXIT(cinfo, JERR_NOT_COMPILED);
}

FileSource &sourceOf(j_decompress_ptr cinfo)
{
    return *reinterpret_cast<FileSource *>(cinfo->src);
}

void initSource(j_decompress_ptr) { }
void termSource(j_decompress_ptr) { }

// Retries reads that a signal interrupted. At end of file or on a read error it warns and supplies
// the end marker, so a truncated file yields the rows decoded so far.
boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    FileSource &src = sourceOf(cinfo);
    ssize_t got;
    do {
        got = read(src.fd, src.buffer.data(), src.buffer.size());
    } while (got < 0 && errno == EINTR);
    if (got <= 0) {
        // A truncated file decodes as far as it goes, as libjpeg's own readers do.
        WARNMS(cinfo, JWRN_JPEG_EOF);
        src.pub.next_input_byte = kEoi;
        src.pub.bytes_in_buffer = 2;
        return TRUE;
    }
    src.pub.next_input_byte = src.buffer.data();
    src.pub.bytes_in_buffer = size_t(got);
    return TRUE;
}

// Skips count bytes, refilling the buffer as it goes. After end of file each refill gives the two
// marker bytes again, so count still shrinks and the loop ends.
void skipInputData(j_decompress_ptr cinfo, long count)
{
    FileSource &src = sourceOf(cinfo);
    while (count > 0) {
        if (src.pub.bytes_in_buffer == 0)
            fillInputBuffer(cinfo);
        const size_t n = std::min(size_t(count), src.pub.bytes_in_buffer);
        src.pub.next_input_byte += n;
        src.pub.bytes_in_buffer -= n;
        count -= long(n);
    }
}

// Under libjpeg's error return: nothing on this frame needs destruction.
int guardedDecode(ThumbnailDecompressor *d, int scale, const ThumbnailDecodeLimits *limits,
    Pixmap *out, PictureSize *fullSize)
{
    j_decompress_ptr cinfo = &d->cinfo;
    // A libjpeg error jumps back here with a nonzero value, and the decode gives -1.
    if (setjmp(d->err.jump))
        return -1;
    jpeg_create_decompress(cinfo);
    cinfo->client_data = d;
    // The decode budget holds here as everywhere: a thumbnail's own limit is usually the
    // smaller one, but not when memory is short.
    cinfo->mem->max_memory_to_use
        = long(std::min<int64_t>(int64_t(limits->MemoryBytes), decodeBudgetBytes()));
    d->progress.progress_monitor = watchProgress;
    cinfo->progress = &d->progress;
    d->src.pub.init_source = initSource;
    d->src.pub.fill_input_buffer = fillInputBuffer;
    d->src.pub.skip_input_data = skipInputData;
    d->src.pub.resync_to_restart = jpeg_resync_to_restart;
    d->src.pub.term_source = termSource;
    d->src.pub.next_input_byte = nullptr;
    d->src.pub.bytes_in_buffer = 0; // the first read fills the buffer
    cinfo->src = &d->src.pub;
    // With TRUE, a stream that holds only tables and no image is an error rather than a normal
    // return.
    jpeg_read_header(cinfo, TRUE);
    // The size limits are checked on the full picture, before any memory for rows is allocated.
    if (!isSupportedPictureSize(cinfo->image_width, cinfo->image_height))
        return -1;
    if (fullSize)
        *fullSize = { int32_t(cinfo->image_width), int32_t(cinfo->image_height) };
    if (!requestBgrOutput(cinfo))
        return -1;
    // The output is 1/scale of the picture in each direction; for example, 4000x3000 at scale 8
    // gives 500x375.
    cinfo->scale_num = 1;
    cinfo->scale_denom = unsigned(scale);
    if (limits->BestSpeed) {
        cinfo->dct_method = JDCT_IFAST;
        cinfo->do_fancy_upsampling = FALSE;
        cinfo->do_block_smoothing = FALSE;
    }
    jpeg_start_decompress(cinfo);
    if (!allocatePixmap(*out, int32_t(cinfo->output_width), int32_t(cinfo->output_height)))
        return -1;
    // Each call decodes one row straight into the pixmap; any count other than one is treated as
    // failure.
    while (cinfo->output_scanline < cinfo->output_height) {
        JSAMPROW row = out->row(int32_t(cinfo->output_scanline));
        if (jpeg_read_scanlines(cinfo, &row, 1) != 1)
            return -1;
    }
    // The rest of the file (a trailer after the last row) is not needed.
    jpeg_abort_decompress(cinfo);
    return 0;
}

} // namespace

int readJpegThumbnail(const std::string &path, int scaleDenominator, Pixmap &out,
    const ThumbnailDecodeLimits &limits, PictureSize *fullSize)
{
    // The pixmap is cleared first, so every early failure leaves it empty.
    out = Pixmap();
    if (scaleDenominator != 1 && scaleDenominator != 2 && scaleDenominator != 4
        && scaleDenominator != 8)
        return -1;
    // Not blocking on open: a pipe given a picture's name must not hang the reader.
    FileDescriptor file;
    file.fd = open(path.c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    struct stat st;
    // Only regular, non-empty files are decoded; directories, devices and FIFOs fail here.
    if (file.fd < 0 || fstat(file.fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size == 0)
        return -1;
    std::unique_ptr<ThumbnailDecompressor> d;
    // An allocation failure becomes -1, so the function reports failure only through its return
    // value.
    try {
        d = std::make_unique<ThumbnailDecompressor>();
    } catch (const std::bad_alloc &) {
        return -1;
    }
    d->src.fd = file.fd;
    d->cancel = limits.Cancel;
    d->deadline = std::chrono::steady_clock::now() + limits.Time;
    // A failed decode may have filled some rows, so the pixmap is reset.
    if (guardedDecode(d.get(), scaleDenominator, &limits, &out, fullSize) != 0) {
        out = Pixmap();
        return -1;
    }
    return 0;
}

} // namespace korimo
