/*
 * Decodes a JPEG held wholly in memory through libjpeg, into either the DecodedImage's pixmap or a
 * caller's row sink, and collects the comment, code texts and restore data on the way. One
 * heap-held DecodeContext carries the libjpeg state, the error jump, the source and the output
 * buffers through every step. Each libjpeg phase (headers, scanlines, finish) runs in its own
 * setjmp frame so a libjpeg error returns -1 from that phase alone. decode resets out, runs those
 * phases in order, post-processes the restore data, destroys libjpeg's state and only then fills
 * in the size.
 */
#include "jpegio/jpeg_decoder.h"

#include "jpegio/libjpeg_support.h"
#include "jpegio/restore_reader.h"

#include "engine/page_warmer.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace korimo {

namespace {

// All state of one decode; newContext zeroes the libjpeg parts and wires err and markers before
// any libjpeg call.
struct DecodeContext
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    MemorySource src;
    // Carries limitScans, installed by readHeaders so that a file with too many scans is stopped.
    jpeg_progress_mgr progress;
    // Reached by the marker processors through cinfo.client_data; its out points at the same
    // DecodedImage as out.
    MarkerState markers;
    DecodedImage *out = nullptr;
    const DecodedRowSink *sink = nullptr; // set: rows go there and out->Pixels stays empty
    bool cmyk = false;
    // Set when libjpeg ran out of memory, so decode reports kDecodeTooLarge instead of -1.
    bool tooLarge = false;
    // libjpeg writes CMYK scanlines here; convertCmykRows turns them into 3-byte rows at
    // outputRow.
    std::vector<uint8_t> cmykRows; // 8 rows of 4-sample pixels
    std::vector<uint8_t> sinkRows; // 8 rows of 3-sample pixels, for the sink
    PageWarmer warmer; // out->Pixels' pages, ahead of the rows
};

// The code-text trailer: 48 bytes after the 14-byte JFIF part of an APP0 of length 64.
void inspectApp0(DecodeContext *ctx)
{
    // Every APP0 is saved by readHeaders; only one with exactly 62 data bytes, none cut off,
    // qualifies, and with several the last one wins.
    for (jpeg_saved_marker_ptr m = ctx->cinfo.marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 || m->original_length != 62 || m->data_length != 62)
            continue;
        // 14 + 48 = 62, so the copy ends exactly at the marker's end.
        std::memcpy(ctx->out->CodeTexts.data(), m->data + 14, 48);
        ctx->out->CodeTextsLength = 48;
    }
}

bool allocateOutput(DecodeContext *ctx)
{
    const j_decompress_ptr cinfo = &ctx->cinfo;
    // With a sink no full-picture pixmap is made; only the 8-row buffers below are needed.
    if (!ctx->sink
        && !allocatePixmap(
            ctx->out->Pixels, int32_t(cinfo->output_width), int32_t(cinfo->output_height)))
        return false;
    ctx->warmer.start(ctx->out->Pixels.Pixels.data(), ctx->out->Pixels.Pixels.size());
    try {
        // Sized for at most 8 rows, the most guardedDecode asks libjpeg for at once.
        if (ctx->cmyk)
            ctx->cmykRows.resize(size_t(cinfo->output_width) * 4 * 8);
        if (ctx->sink)
            ctx->sinkRows.resize(size_t(cinfo->output_width) * 3 * 8);
    } catch (const std::bad_alloc &) {
        // A failed resize leaves the decode to fail as a whole; the pixmap already allocated is
        // dropped by decode's reset of out.
        return false;
    }
    return true;
}

// Where decoded row first + i goes: the sink's rows are reused for every 8.
uint8_t *outputRow(DecodeContext *ctx, JDIMENSION first, JDIMENSION i)
{
    // Row i of the current batch of up to 8: with a sink every batch reuses sinkRows from its
    // start, otherwise the row lands at its final place in the pixmap.
    if (ctx->sink)
        return ctx->sinkRows.data() + size_t(i) * ctx->cinfo.output_width * 3;
    return ctx->out->Pixels.row(int32_t(first + i));
}

// Adobe files store CMYK inverted; others the plain way round.
void convertCmykRows(DecodeContext *ctx, JDIMENSION first, JDIMENSION count)
{
    // When not inverted, each sample is flipped first so both cases share one formula.
    const bool inverted = ctx->cinfo.saw_Adobe_marker;
    const JDIMENSION width = ctx->cinfo.output_width;
    for (JDIMENSION r = 0; r < count; ++r) {
        const uint8_t *in = ctx->cmykRows.data() + size_t(r) * width * 4;
        uint8_t *out = outputRow(ctx, first, r);
        for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
            unsigned c = in[0], m = in[1], y = in[2], k = in[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            // Output is B,G,R: blue comes from yellow. For example y = 128, k = 255 gives 128 *
            // 255 / 255 = 128; k = 0 always gives 0.
            out[0] = uint8_t(y * k / 255);
            out[1] = uint8_t(m * k / 255);
            out[2] = uint8_t(c * k / 255);
        }
        // After the inner loop out stands just past the row, so out - width * 3 is its start; the
        // swap gives a sink wanting R,G,B its order.
        if (ctx->sink && ctx->sink->rgb)
            swapRedBlue(out - size_t(width) * 3, out - size_t(width) * 3, width);
    }
}

// Everything up to the last scanline, under libjpeg's error return: no objects that need
// destruction live on this frame, and the helpers it calls never raise libjpeg errors.
// The headers, with our marker processors; under the caller's error return.
void readHeaders(DecodeContext *ctx, const uint8_t *data, size_t size)
{
    j_decompress_ptr cinfo = &ctx->cinfo;
    // cinfo.err must already point at the error manager (newContext) before this call.
    jpeg_create_decompress(cinfo);
    cinfo->client_data = &ctx->markers;
    installScanLimit(cinfo, ctx->progress);
    installMemorySource(cinfo, ctx->src, data, size);
    jpeg_set_marker_processor(cinfo, JPEG_COM, readCommentMarker);
    jpeg_set_marker_processor(cinfo, JPEG_APP0 + 9, readRestoreHeader);
    jpeg_set_marker_processor(cinfo, JPEG_APP0 + 11, readRestoreChunk);
    // Keeps every APP0 whole, up to 0xFFFF bytes, so inspectApp0 can read it from marker_list
    // after the header.
    jpeg_save_markers(cinfo, JPEG_APP0, 0xFFFF);

    jpeg_read_header(cinfo, TRUE);
    inspectApp0(ctx);
}

int guardedReadHeaders(DecodeContext *ctx, const uint8_t *data, size_t size)
{
    // A libjpeg error longjmps back here with a nonzero value and the headers read fails.
    if (setjmp(ctx->err.jump))
        return -1;
    readHeaders(ctx, data, size);
    // A header-only read rejects unsupported sizes but applies no decode budget, so a picture too
    // large to decode still answers.
    return isSupportedPictureSize(ctx->cinfo.image_width, ctx->cinfo.image_height) ? 0 : -1;
}

int guardedDecode(DecodeContext *ctx, const uint8_t *data, size_t size)
{
    j_decompress_ptr cinfo = &ctx->cinfo;
    if (setjmp(ctx->err.jump)) {
        // Keeps an earlier tooLarge and adds libjpeg's own out-of-memory errors.
        ctx->tooLarge = ctx->tooLarge || failedForMemory(j_common_ptr(cinfo));
        return -1;
    }
    readHeaders(ctx, data, size);
    if (!applyDecodeBudget(cinfo)) {
        // Too large only when the size is supported yet exceeds the budget; an unsupported size is
        // a plain failure.
        ctx->tooLarge = isSupportedPictureSize(cinfo->image_width, cinfo->image_height);
        return -1;
    }
    // Gray, YCbCr and RGB files decode straight to B,G,R; anything else must be CMYK or YCCK,
    // converted by our own pass.
    if (requestBgrOutput(cinfo)) {
        // libjpeg writes the order the sink stores: no pass of our own over the rows.
        if (ctx->sink && ctx->sink->rgb)
            cinfo->out_color_space = JCS_RGB;
    } else {
        if (cinfo->jpeg_color_space != JCS_CMYK && cinfo->jpeg_color_space != JCS_YCCK)
            return -1;
        cinfo->out_color_space = JCS_CMYK;
        ctx->cmyk = true;
    }
    // Output dimensions are final from here on, so the buffers are sized after it.
    jpeg_start_decompress(cinfo);
    if (!allocateOutput(ctx))
        return -1;
    if (ctx->sink && ctx->sink->start
        && !ctx->sink->start(int32_t(cinfo->output_width), int32_t(cinfo->output_height)))
        return -1;

    JSAMPROW rows[8];
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION first = cinfo->output_scanline;
        // At most 8 rows per batch: for a height of 20 the batches start at 0, 8 and 16, the last
        // taking 4 rows.
        const JDIMENSION want = std::min<JDIMENSION>(8, cinfo->output_height - first);
        for (JDIMENSION i = 0; i < want; ++i)
            rows[i] = ctx->cmyk ? ctx->cmykRows.data() + size_t(i) * cinfo->output_width * 4
                                : outputRow(ctx, first, i);
        JDIMENSION got = 0;
        while (got < want) {
            // The memory source never suspends, so zero rows means libjpeg can make no progress
            // and the decode fails.
            const JDIMENSION n = jpeg_read_scanlines(cinfo, rows + got, want - got);
            if (n == 0)
                return -1;
            got += n;
        }
        if (ctx->cmyk)
            convertCmykRows(ctx, first, got);
        // The sink gets the batch only after CMYK conversion, so it always sees 3-byte rows.
        if (ctx->sink && !ctx->sink->rows(ctx->sinkRows.data(), int32_t(first), int32_t(got)))
            return -1;
    }
    return 0;
}

int guardedFinish(DecodeContext *ctx)
{
    if (setjmp(ctx->err.jump))
        return -1;
    // Runs only after a full decode succeeded; it checks the data after the last scanline.
    jpeg_finish_decompress(&ctx->cinfo);
    return 0;
}

} // namespace

namespace {

std::unique_ptr<DecodeContext> newContext(DecodedImage &out, const DecodedRowSink *sink)
{
    std::unique_ptr<DecodeContext> ctx;
    try {
        ctx = std::make_unique<DecodeContext>();
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    // Zeroed so that jpeg_destroy_decompress in decode is harmless even when creation never
    // happened.
    std::memset(&ctx->cinfo, 0, sizeof ctx->cinfo);
    std::memset(&ctx->progress, 0, sizeof ctx->progress);
    installErrorManager(ctx->err);
    // The error manager must be in place before jpeg_create_decompress, which reports through it.
    ctx->cinfo.err = &ctx->err.pub;
    ctx->out = &out;
    ctx->sink = sink;
    ctx->markers.out = &out;
    return ctx;
}

} // namespace

namespace {

// The whole picture, or only its headers; the restore data is read either way.
int decode(const uint8_t *data, size_t size, DecodedImage &out, bool headersOnly,
    const DecodedRowSink *sink = nullptr)
{
    // Cleared first so no earlier picture survives even an immediate failure.
    out = DecodedImage();
    if (!data || size == 0)
        return -1;
    const std::unique_ptr<DecodeContext> ctx = newContext(out, sink);
    if (!ctx)
        return -1;
    int rc = headersOnly ? guardedReadHeaders(ctx.get(), data, size)
                         : guardedDecode(ctx.get(), data, size);
    // The warmer touches out's pixel pages; it must end before a failure resets out and frees
    // them.
    ctx->warmer.stop(); // before out's pixels can go
    if (rc == 0)
        rc = postProcessRestore(&ctx->cinfo, ctx->markers, out);
    if (rc == 0 && !headersOnly)
        rc = guardedFinish(ctx.get());
    // Read before the destroy call, after which libjpeg's state is no longer used.
    const int32_t width = int32_t(ctx->cinfo.image_width);
    const int32_t height = int32_t(ctx->cinfo.image_height);
    jpeg_destroy_decompress(&ctx->cinfo);
    if (rc != 0) {
        // Any failure, including a late one in finish or the restore step, discards everything
        // read so far.
        out = DecodedImage();
        return ctx->tooLarge ? kDecodeTooLarge : -1;
    }
    out.Width = width;
    out.Height = height;
    out.FileSize = int64_t(size);
    return 0;
}

} // namespace

int decodeJpegMemory(const uint8_t *data, size_t size, DecodedImage &out)
{
    return decode(data, size, out, false);
}

int decodeJpegRows(const uint8_t *data, size_t size, DecodedImage &out, const DecodedRowSink &sink)
{
    // A sink without a rows callback counts as none: the picture is then decoded into out's
    // pixels.
    return decode(data, size, out, false, sink.rows ? &sink : nullptr);
}

int readJpegHeaderMemory(const uint8_t *data, size_t size, DecodedImage &out)
{
    return decode(data, size, out, true);
}

} // namespace korimo
