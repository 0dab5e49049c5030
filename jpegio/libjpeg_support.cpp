/*
 * Connects libjpeg to a whole-file buffer for the decoder: an error manager that longjmps and
 * prints nothing, a memory source and a scan limit, each installed through its own function. When
 * the data runs out the source feeds a fake end-of-image marker and marks itself past its end;
 * from then on the marker readers here return nothing. applyDecodeBudget and requestBgrOutput run
 * between reading the header and starting decompression, choosing what libjpeg may allocate and
 * what it outputs.
 */
#include "jpegio/libjpeg_support.h"

#include "engine/pixmap.h"
#include "jpegio/decode_budget.h"

#include <algorithm>
#include <cstring>

namespace korimo {

namespace {

// Fed to libjpeg when the buffer is exhausted, so a truncated file ends as if complete.
const JOCTET kEoi[2] = { 0xFF, JPEG_EOI };

void errorExit(j_common_ptr cinfo)
{
    // cinfo->err points at the manager's pub, so the cast reaches the ErrorManager only while pub
    // sits at its start; the jump lands in the guarded* frame that called setjmp.
    longjmp(reinterpret_cast<ErrorManager *>(cinfo->err)->jump, 1);
}

void silentOutput(j_common_ptr) { }

void silentEmit(j_common_ptr cinfo, int level)
{
    // Negative levels are warnings; they are counted while messages stay unprinted.
    if (level < 0)
        cinfo->err->num_warnings++;
}

MemorySource &sourceOf(j_decompress_ptr cinfo)
{
    return *reinterpret_cast<MemorySource *>(cinfo->src);
}

void initSource(j_decompress_ptr) { }

// The whole file is in the buffer from the start, so needing more means the data is truncated:
// warn and supply an EOI.
boolean fillInputBuffer(j_decompress_ptr cinfo)
{
    MemorySource &src = sourceOf(cinfo);
    WARNMS(cinfo, JWRN_JPEG_EOF);
    src.pastEnd = true;
    src.pub.next_input_byte = kEoi;
    src.pub.bytes_in_buffer = 2;
    return TRUE;
}

void skipInputData(j_decompress_ptr cinfo, long count)
{
    if (count <= 0)
        return;
    MemorySource &src = sourceOf(cinfo);
    // Skips past the end are clamped to what remains instead of refilling.
    const size_t n = std::min(size_t(count), src.pub.bytes_in_buffer);
    src.pub.next_input_byte += n;
    src.pub.bytes_in_buffer -= n;
}

void termSource(j_decompress_ptr) { }

void limitScans(j_common_ptr cinfo)
{
    auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    // Past kMaxScans the decode is stopped with a libjpeg error, which longjmps like any other.
    if (d->is_decompressor && d->input_scan_number > kMaxScans)
        ERREXIT(cinfo, JERR_NOT_COMPILED);
}

} // namespace

void installScanLimit(j_decompress_ptr cinfo, jpeg_progress_mgr &progress)
{
    progress.progress_monitor = limitScans;
    cinfo->progress = &progress;
}

bool applyDecodeBudget(j_decompress_ptr cinfo)
{
    if (!isSupportedPictureSize(cinfo->image_width, cinfo->image_height))
        return false;
    jpeg_calc_output_dimensions(cinfo);
    const int64_t budget = decodeBudgetBytes();
    // Three bytes per output pixel: 4000 x 3000 needs 36,000,000 bytes, refused when the budget is
    // smaller.
    if (int64_t(cinfo->output_width) * cinfo->output_height * 3 > budget)
        return false;
    // Also caps libjpeg's own working memory at the same budget.
    cinfo->mem->max_memory_to_use = long(budget);
    return true;
}

bool failedForMemory(j_common_ptr cinfo)
{
    const int code = cinfo->err->msg_code;
    return code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE;
}

void installErrorManager(ErrorManager &err)
{
    jpeg_std_error(&err.pub);
    err.pub.error_exit = errorExit;
    err.pub.output_message = silentOutput;
    err.pub.emit_message = silentEmit;
}

void installMemorySource(j_decompress_ptr cinfo, MemorySource &src, const uint8_t *data,
                         size_t size)
{
    src.data = data;
    src.size = size;
    src.pastEnd = false;
    src.pub.init_source = initSource;
    src.pub.fill_input_buffer = fillInputBuffer;
    src.pub.skip_input_data = skipInputData;
    src.pub.resync_to_restart = jpeg_resync_to_restart;
    src.pub.term_source = termSource;
    src.pub.next_input_byte = data;
    src.pub.bytes_in_buffer = size;
    cinfo->src = &src.pub;
}

bool requestBgrOutput(j_decompress_ptr cinfo)
{
    switch (cinfo->jpeg_color_space) {
    case JCS_GRAYSCALE:
    case JCS_YCbCr:
    case JCS_RGB:
        // B,G,R output is the extended color space of libjpeg-turbo; CMYK and YCCK return false
        // for the caller's own conversion.
        cinfo->out_color_space = JCS_EXT_BGR;
        return true;
    default:
        return false;
    }
}

bool readSourceByte(j_decompress_ptr cinfo, uint8_t &b)
{
    MemorySource &src = sourceOf(cinfo);
    // After the fake EOI no real bytes remain, so a marker reader sees the end.
    if (src.pastEnd || src.pub.bytes_in_buffer == 0)
        return false;
    b = *src.pub.next_input_byte++;
    src.pub.bytes_in_buffer--;
    return true;
}

bool readSourceWord(j_decompress_ptr cinfo, unsigned &w)
{
    uint8_t hi, lo;
    if (!readSourceByte(cinfo, hi) || !readSourceByte(cinfo, lo))
        return false;
    w = (unsigned(hi) << 8) | lo;
    return true;
}

size_t readSourceBytes(j_decompress_ptr cinfo, uint8_t *out, size_t n)
{
    MemorySource &src = sourceOf(cinfo);
    if (src.pastEnd)
        return 0;
    // Returns how many bytes were copied, possibly fewer than n; the caller must check it.
    const size_t k = std::min(n, src.pub.bytes_in_buffer);
    if (k == 0)
        return 0;
    std::memcpy(out, src.pub.next_input_byte, k);
    src.pub.next_input_byte += k;
    src.pub.bytes_in_buffer -= k;
    return k;
}

void skipSourceBytes(j_decompress_ptr cinfo, size_t n)
{
    MemorySource &src = sourceOf(cinfo);
    if (src.pastEnd)
        return;
    // Clamped like skipInputData: skipping past the end just empties the buffer.
    const size_t k = std::min(n, src.pub.bytes_in_buffer);
    src.pub.next_input_byte += k;
    src.pub.bytes_in_buffer -= k;
}

} // namespace korimo
