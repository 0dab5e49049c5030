#include "jpegio/jpeg_decoder.h"

#include "jpegio/libjpeg_support.h"
#include "jpegio/restore_reader.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <vector>

namespace korimo {

namespace {

int64_t g_pixelLimit = kMaxPicturePixels;

// Pathological multi-scan files could otherwise keep the decoder busy for minutes.
constexpr int kMaxScans = 1000;

struct DecodeContext
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    MemorySource src;
    jpeg_progress_mgr progress;
    MarkerState markers;
    DecodedImage *out = nullptr;
    bool cmyk = false;
    std::vector<uint8_t> cmykRows; // 8 rows of 4-sample pixels
};

void progressMonitor(j_common_ptr cinfo)
{
    auto *d = reinterpret_cast<j_decompress_ptr>(cinfo);
    if (d->is_decompressor && d->input_scan_number > kMaxScans)
        ERREXIT(cinfo, JERR_NOT_COMPILED);
}

// The code-text trailer: 48 bytes after the 14-byte JFIF part of an APP0 of length 64.
void inspectApp0(DecodeContext *ctx)
{
    for (jpeg_saved_marker_ptr m = ctx->cinfo.marker_list; m; m = m->next) {
        if (m->marker != JPEG_APP0 || m->original_length != 62 || m->data_length != 62)
            continue;
        std::memcpy(ctx->out->CodeTexts.data(), m->data + 14, 48);
        ctx->out->CodeTextsLength = 48;
    }
}

bool allocateOutput(DecodeContext *ctx)
{
    const j_decompress_ptr cinfo = &ctx->cinfo;
    if (!allocatePixmap(ctx->out->Pixels, int32_t(cinfo->output_width),
                        int32_t(cinfo->output_height)))
        return false;
    if (ctx->cmyk) {
        try {
            ctx->cmykRows.resize(size_t(cinfo->output_width) * 4 * 8);
        } catch (const std::bad_alloc &) {
            return false;
        }
    }
    return true;
}

// Adobe files store CMYK inverted; others the plain way round.
void convertCmykRows(DecodeContext *ctx, JDIMENSION first, JDIMENSION count)
{
    const bool inverted = ctx->cinfo.saw_Adobe_marker;
    const JDIMENSION width = ctx->cinfo.output_width;
    for (JDIMENSION r = 0; r < count; ++r) {
        const uint8_t *in = ctx->cmykRows.data() + size_t(r) * width * 4;
        uint8_t *out = ctx->out->Pixels.row(int32_t(first + r));
        for (JDIMENSION x = 0; x < width; ++x, in += 4, out += 3) {
            unsigned c = in[0], m = in[1], y = in[2], k = in[3];
            if (!inverted) {
                c = 255 - c;
                m = 255 - m;
                y = 255 - y;
                k = 255 - k;
            }
            out[0] = uint8_t(y * k / 255);
            out[1] = uint8_t(m * k / 255);
            out[2] = uint8_t(c * k / 255);
        }
    }
}

// Everything up to the last scanline, under libjpeg's error return: no objects that need
// destruction live on this frame, and the helpers it calls never raise libjpeg errors.
int guardedDecode(DecodeContext *ctx, const uint8_t *data, size_t size)
{
    j_decompress_ptr cinfo = &ctx->cinfo;
    if (setjmp(ctx->err.jump))
        return -1;
    jpeg_create_decompress(cinfo);
    cinfo->client_data = &ctx->markers;
    ctx->progress.progress_monitor = progressMonitor;
    cinfo->progress = &ctx->progress;
    installMemorySource(cinfo, ctx->src, data, size);
    jpeg_set_marker_processor(cinfo, JPEG_COM, readCommentMarker);
    jpeg_set_marker_processor(cinfo, JPEG_APP0 + 9, readRestoreHeader);
    jpeg_set_marker_processor(cinfo, JPEG_APP0 + 11, readRestoreChunk);
    jpeg_save_markers(cinfo, JPEG_APP0, 0xFFFF);

    jpeg_read_header(cinfo, TRUE);
    inspectApp0(ctx);
    if (!isSupportedPictureSize(cinfo->image_width, cinfo->image_height)
        || int64_t(cinfo->image_width) * cinfo->image_height > g_pixelLimit)
        return -1;
    if (!requestBgrOutput(cinfo)) {
        if (cinfo->jpeg_color_space != JCS_CMYK && cinfo->jpeg_color_space != JCS_YCCK)
            return -1;
        cinfo->out_color_space = JCS_CMYK;
        ctx->cmyk = true;
    }
    jpeg_start_decompress(cinfo);
    if (!allocateOutput(ctx))
        return -1;

    JSAMPROW rows[8];
    while (cinfo->output_scanline < cinfo->output_height) {
        const JDIMENSION first = cinfo->output_scanline;
        const JDIMENSION want = std::min<JDIMENSION>(8, cinfo->output_height - first);
        for (JDIMENSION i = 0; i < want; ++i)
            rows[i] = ctx->cmyk ? ctx->cmykRows.data() + size_t(i) * cinfo->output_width * 4
                                : ctx->out->Pixels.row(int32_t(first + i));
        JDIMENSION got = 0;
        while (got < want) {
            const JDIMENSION n = jpeg_read_scanlines(cinfo, rows + got, want - got);
            if (n == 0)
                return -1;
            got += n;
        }
        if (ctx->cmyk)
            convertCmykRows(ctx, first, got);
    }
    return 0;
}

int guardedFinish(DecodeContext *ctx)
{
    if (setjmp(ctx->err.jump))
        return -1;
    jpeg_finish_decompress(&ctx->cinfo);
    return 0;
}

} // namespace

void setDecodePixelLimit(int64_t pixels)
{
    g_pixelLimit = pixels;
}

int decodeJpegMemory(const uint8_t *data, size_t size, DecodedImage &out)
{
    out = DecodedImage();
    if (!data || size == 0)
        return -1;
    std::unique_ptr<DecodeContext> ctx;
    try {
        ctx = std::make_unique<DecodeContext>();
    } catch (const std::bad_alloc &) {
        return -1;
    }
    std::memset(&ctx->cinfo, 0, sizeof ctx->cinfo);
    std::memset(&ctx->progress, 0, sizeof ctx->progress);
    installErrorManager(ctx->err);
    ctx->cinfo.err = &ctx->err.pub;
    ctx->out = &out;
    ctx->markers.out = &out;

    int rc = guardedDecode(ctx.get(), data, size);
    if (rc == 0)
        rc = postProcessRestore(&ctx->cinfo, ctx->markers, out);
    if (rc == 0)
        rc = guardedFinish(ctx.get());
    jpeg_destroy_decompress(&ctx->cinfo);
    if (rc != 0) {
        out = DecodedImage();
        return -1;
    }
    out.Width = out.Pixels.Width;
    out.Height = out.Pixels.Height;
    out.FileSize = int64_t(size);
    return 0;
}

} // namespace korimo
