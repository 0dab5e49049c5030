#include "jpegio/restore_reader.h"

#include "jpegio/cipher.h"
#include "jpegio/encoder_tables.h"
#include "jpegio/restore_format.h"
#include "jpegio/stored_block_scan.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <optional>

namespace korimo {

namespace {

MarkerState &stateOf(j_decompress_ptr cinfo)
{
    return *static_cast<MarkerState *>(cinfo->client_data);
}

// The processors below allocate; these helpers catch a shortage and report it so the
// processor can raise libjpeg's error with no objects alive on its own frame.
bool storeComment(j_decompress_ptr cinfo, size_t n)
{
    try {
        std::string text(n, '\0');
        text.resize(readSourceBytes(cinfo, reinterpret_cast<uint8_t *>(text.data()), n));
        const size_t zero = text.find('\0');
        if (zero != std::string::npos)
            text.resize(zero);
        stateOf(cinfo).out->Comment = std::move(text);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

bool startRecord(j_decompress_ptr cinfo, const unsigned words[6], const uint8_t *wrappedKey)
{
    try {
        auto record = std::make_unique<RawRestoreRecord>();
        record->version = words[0];
        record->bitmapLength = words[1];
        record->compressedLength = words[2];
        record->blockCount = words[3];
        record->codedLength = words[4];
        record->checksum = words[5];
        if (wrappedKey) {
            record->keyStored = true;
            std::memcpy(record->key.data(), wrappedKey, 16);
            SetCipherKey(CipherDirection::Decipher, KeyWrapKey);
            Cipher(record->key.data(), 16);
            char text[17] = {};
            std::memcpy(text, record->key.data(), 16);
            SetCipherKey(CipherDirection::Decipher, text);
        }
        stateOf(cinfo).raw = std::move(record);
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

bool appendChunk(j_decompress_ptr cinfo, size_t n)
{
    RawRestoreRecord &raw = *stateOf(cinfo).raw;
    try {
        const size_t at = raw.payload.size();
        raw.payload.resize(at + n);
        raw.payload.resize(at + readSourceBytes(cinfo, raw.payload.data() + at, n));
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}

} // namespace

boolean readCommentMarker(j_decompress_ptr cinfo)
{
    unsigned length;
    if (!readSourceWord(cinfo, length) || length < 2)
        return TRUE;
    if (!storeComment(cinfo, length - 2))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 1);
    return TRUE;
}

boolean readRestoreHeader(j_decompress_ptr cinfo)
{
    unsigned length;
    if (!readSourceWord(cinfo, length))
        return TRUE;
    const size_t n = length >= 2 ? length - 2 : 0;
    if (n < 5) {
        skipSourceBytes(cinfo, n);
        return TRUE;
    }
    uint8_t id[5];
    if (readSourceBytes(cinfo, id, 5) < 5)
        return TRUE;
    if (std::memcmp(id, "HBXX", 4) != 0 || n < 17) {
        skipSourceBytes(cinfo, n - 5);
        return TRUE;
    }
    unsigned words[6];
    for (unsigned &w : words)
        if (!readSourceWord(cinfo, w))
            return TRUE;
    uint8_t wrapped[16];
    const bool keyStored = words[0] == 0x0102 && n == 33
            && readSourceBytes(cinfo, wrapped, sizeof wrapped) == sizeof wrapped;
    if (!keyStored)
        skipSourceBytes(cinfo, n - 17);
    if (!startRecord(cinfo, words, keyStored ? wrapped : nullptr))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 2);
    return TRUE;
}

boolean readRestoreChunk(j_decompress_ptr cinfo)
{
    unsigned length;
    if (!readSourceWord(cinfo, length))
        return TRUE;
    const size_t n = length >= 2 ? length - 2 : 0;
    if (!stateOf(cinfo).raw) {
        skipSourceBytes(cinfo, n);
        return TRUE;
    }
    if (!appendChunk(cinfo, n))
        ERREXIT1(cinfo, JERR_OUT_OF_MEMORY, 3);
    return TRUE;
}

// ---------------------------------------------------------------------------------------
// Decoding the stored blocks: they are wrapped into a small baseline JPEG stream built
// from the main picture's tables, one MCU per stored block, and decoded with libjpeg.

namespace {

// Blocks per row of the wrapping picture: JPEG sides stop short of 65536 pixels, so
// many blocks are laid out in rows instead of one tall column.
constexpr uint32_t kBlocksPerRow = 4096;

struct BlockScanTables
{
    int components = 0;
    int ids[3] = {};
    int quantNo[3] = {};
    int dcNo[3] = {};
    int acNo[3] = {};
    J_COLOR_SPACE colorSpace = JCS_UNKNOWN;
};

void put16(std::vector<uint8_t> &s, unsigned v)
{
    s.push_back(uint8_t(v >> 8));
    s.push_back(uint8_t(v & 0xFF));
}

void appendHuffman(std::vector<uint8_t> &s, const JHUFF_TBL *table, int cls, int index)
{
    if (!table)
        return;
    int count = 0;
    for (int i = 1; i <= 16; ++i)
        count += table->bits[i];
    if (count > 256)
        return;
    s.push_back(0xFF);
    s.push_back(0xC4);
    put16(s, unsigned(2 + 1 + 16 + count));
    s.push_back(uint8_t((cls << 4) | index));
    for (int i = 1; i <= 16; ++i)
        s.push_back(table->bits[i]);
    s.insert(s.end(), table->huffval, table->huffval + count);
}

std::vector<uint8_t> buildBlockStream(j_decompress_ptr cinfo, const BlockScanTables &t,
                                      uint32_t columns, uint32_t rows, const uint8_t *coded,
                                      size_t codedLength)
{
    std::vector<uint8_t> s = { 0xFF, 0xD8 };
    bool quantDone[NUM_QUANT_TBLS] = {};
    for (int c = 0; c < t.components; ++c) {
        const int q = t.quantNo[c];
        const JQUANT_TBL *table = cinfo->quant_tbl_ptrs[q];
        if (quantDone[q] || !table)
            continue;
        quantDone[q] = true;
        bool wide = false;
        for (int i = 0; i < 64; ++i)
            wide = wide || table->quantval[i] > 255;
        s.push_back(0xFF);
        s.push_back(0xDB);
        put16(s, wide ? 2 + 1 + 128 : 2 + 1 + 64);
        s.push_back(uint8_t((wide ? 0x10 : 0x00) | q));
        // DQT lists the entries in zig-zag order; libjpeg keeps them in natural order.
        for (int k = 0; k < 64; ++k) {
            const unsigned v = table->quantval[kZigZag[size_t(k)]];
            if (wide)
                s.push_back(uint8_t(v >> 8));
            s.push_back(uint8_t(v));
        }
    }
    bool dcDone[NUM_HUFF_TBLS] = {}, acDone[NUM_HUFF_TBLS] = {};
    for (int c = 0; c < t.components; ++c) {
        if (!dcDone[t.dcNo[c]])
            appendHuffman(s, cinfo->dc_huff_tbl_ptrs[t.dcNo[c]], 0, t.dcNo[c]);
        if (!acDone[t.acNo[c]])
            appendHuffman(s, cinfo->ac_huff_tbl_ptrs[t.acNo[c]], 1, t.acNo[c]);
        dcDone[t.dcNo[c]] = acDone[t.acNo[c]] = true;
    }
    s.push_back(0xFF);
    s.push_back(0xC0);
    put16(s, unsigned(8 + 3 * t.components));
    s.push_back(8);
    put16(s, rows * 8);
    put16(s, columns * 8);
    s.push_back(uint8_t(t.components));
    for (int c = 0; c < t.components; ++c) {
        s.push_back(uint8_t(t.ids[c]));
        s.push_back(0x11);
        s.push_back(uint8_t(t.quantNo[c]));
    }
    s.push_back(0xFF);
    s.push_back(0xDA);
    put16(s, unsigned(6 + 2 * t.components));
    s.push_back(uint8_t(t.components));
    for (int c = 0; c < t.components; ++c) {
        s.push_back(uint8_t(t.ids[c]));
        s.push_back(uint8_t((t.dcNo[c] << 4) | t.acNo[c]));
    }
    s.push_back(0);
    s.push_back(63);
    s.push_back(0);
    s.insert(s.end(), coded, coded + codedLength);
    s.push_back(0xFF);
    s.push_back(0xD9);
    return s;
}

struct BlockDecodeContext
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    MemorySource src;
    J_COLOR_SPACE colorSpace = JCS_UNKNOWN;
    uint8_t *pixels = nullptr; // width * 3 bytes per row, rows * 8 rows
    size_t rowBytes = 0;
};

// Runs under libjpeg's error return: no objects that need destruction live here.
int guardedDecodeBlocks(BlockDecodeContext *ctx, const uint8_t *stream, size_t size)
{
    if (setjmp(ctx->err.jump))
        return -1;
    jpeg_create_decompress(&ctx->cinfo);
    installMemorySource(&ctx->cinfo, ctx->src, stream, size);
    jpeg_read_header(&ctx->cinfo, TRUE);
    ctx->cinfo.jpeg_color_space = ctx->colorSpace;
    ctx->cinfo.out_color_space = JCS_EXT_BGR;
    jpeg_start_decompress(&ctx->cinfo);
    if (ctx->cinfo.output_components != 3
        || size_t(ctx->cinfo.output_width) * 3 != ctx->rowBytes)
        return -1;
    while (ctx->cinfo.output_scanline < ctx->cinfo.output_height) {
        JSAMPROW row = ctx->pixels + size_t(ctx->cinfo.output_scanline) * ctx->rowBytes;
        jpeg_read_scanlines(&ctx->cinfo, &row, 1);
    }
    jpeg_finish_decompress(&ctx->cinfo);
    return 0;
}

// The main picture's components and tables, which the stored blocks share; false when
// blocks of this picture cannot be read back.
bool scanTablesOf(j_decompress_ptr cinfo, BlockScanTables &t)
{
    t.components = cinfo->num_components;
    if ((t.components != 1 && t.components != 3) || !cinfo->comp_info)
        return false;
    for (int c = 0; c < t.components; ++c) {
        const jpeg_component_info &info = cinfo->comp_info[c];
        t.ids[c] = info.component_id;
        t.quantNo[c] = info.quant_tbl_no & 3;
        t.dcNo[c] = info.dc_tbl_no & 3;
        t.acNo[c] = info.ac_tbl_no & 3;
    }
    t.colorSpace = cinfo->jpeg_color_space;
    return t.colorSpace == JCS_YCbCr || t.colorSpace == JCS_RGB || t.colorSpace == JCS_GRAYSCALE;
}

// Whether the coded blocks fill exactly their D bytes, walked with the picture's tables.
bool codedBlocksFitTheirLength(j_decompress_ptr cinfo, const BlockScanTables &t,
    const uint8_t *coded, size_t codedLength, uint32_t count)
{
    StoredBlockTables tables;
    tables.components = t.components;
    for (int c = 0; c < t.components; ++c) {
        tables.dc[c] = cinfo->dc_huff_tbl_ptrs[t.dcNo[c]];
        tables.ac[c] = cinfo->ac_huff_tbl_ptrs[t.acNo[c]];
    }
    return storedBlocksFillExactly(tables, coded, codedLength, count);
}

// The stored blocks decoded into blockPixels; false when they cannot be read back as
// coded: libjpeg's errors, and also its warnings (a code outside the tables, data that
// runs short or goes on past the last block), since a table or length that lies gives
// garbage that would otherwise pass for the picture's own pixels.
bool decodeStoredBlocks(j_decompress_ptr cinfo, const BlockScanTables &t, const uint8_t *coded,
    size_t codedLength, uint32_t count, std::vector<uint8_t> &blockPixels)
{
    const uint32_t columns = std::min(count, kBlocksPerRow);
    const uint32_t rows = (count + columns - 1) / columns;
    std::vector<uint8_t> stream = buildBlockStream(cinfo, t, columns, rows, coded, codedLength);
    std::vector<uint8_t> decoded(size_t(columns) * 24 * size_t(rows) * 8);

    auto ctx = std::make_unique<BlockDecodeContext>();
    std::memset(&ctx->cinfo, 0, sizeof ctx->cinfo);
    installErrorManager(ctx->err);
    ctx->cinfo.err = &ctx->err.pub;
    ctx->colorSpace = t.colorSpace;
    ctx->pixels = decoded.data();
    ctx->rowBytes = size_t(columns) * 24;
    const int rc = guardedDecodeBlocks(ctx.get(), stream.data(), stream.size());
    const long warnings = ctx->err.pub.num_warnings;
    jpeg_destroy_decompress(&ctx->cinfo);
    if (rc != 0 || warnings != 0)
        return false;

    for (uint32_t k = 0; k < count; ++k) {
        const size_t x = size_t(k % columns) * 24;
        const size_t y = size_t(k / columns) * 8;
        for (size_t row = 0; row < 8; ++row)
            std::memcpy(blockPixels.data() + size_t(k) * kStoredBlockBytes + row * 24,
                        decoded.data() + (y + row) * ctx->rowBytes + x, 24);
    }
    return true;
}

// Length of what the bitmap's run-length code expands to, or nothing when the code ends
// inside an escape.
std::optional<size_t> expandedBitmapLength(const uint8_t *in, size_t length)
{
    size_t i = 0, total = 0;
    while (i < length) {
        if (in[i] != 0xFF) {
            ++i;
            ++total;
            continue;
        }
        if (i + 1 >= length)
            return std::nullopt;
        const uint8_t n = in[i + 1];
        if (n == 0) {
            i += 2;
            ++total;
            continue;
        }
        if (i + 2 >= length)
            return std::nullopt;
        i += 3;
        total += n;
    }
    return total;
}

size_t paddedTo8(size_t n)
{
    return (n + 7) & ~size_t(7);
}

size_t setBits(const std::vector<uint8_t> &bytes)
{
    size_t n = 0;
    for (uint8_t b : bytes)
        n += size_t(__builtin_popcount(b));
    return n;
}

// The bitmap length a picture of this size has: one bit per 8 x 8 block.
size_t bitmapLengthFor(JDIMENSION width, JDIMENSION height)
{
    const uint64_t blocks = uint64_t((width + 7) / 8) * uint64_t((height + 7) / 8);
    return size_t((blocks + 7) / 8);
}

RestoreHeaderInfo headerInfoOf(const RawRestoreRecord &raw)
{
    RestoreHeaderInfo header;
    header.Version = raw.version;
    header.BitmapLength = raw.bitmapLength;
    header.CompressedLength = raw.compressedLength;
    header.BlockCount = raw.blockCount;
    header.CodedLength = raw.codedLength;
    header.Checksum = raw.checksum;
    header.DataLength = uint32_t(raw.payload.size());
    header.KeyStored = raw.keyStored;
    return header;
}

// The deciphered record checked against what the format implies, then turned into the
// restore record; nothing when any rule fails. The rules hold for every file written
// the format's way, so only damaged or forged records fail them.
std::unique_ptr<RestoreData> buildRestoreRecord(j_decompress_ptr cinfo, const RawRestoreRecord &raw)
{
    const std::vector<uint8_t> &payload = raw.payload;
    const size_t used = size_t(raw.compressedLength) + raw.codedLength;
    if (paddedTo8(used) != payload.size()
        || std::any_of(payload.begin() + std::ptrdiff_t(used), payload.end(),
            [](uint8_t b) { return b != 0; }))
        return nullptr;
    if (raw.bitmapLength != bitmapLengthFor(cinfo->image_width, cinfo->image_height)
        || expandedBitmapLength(payload.data(), raw.compressedLength) != raw.bitmapLength)
        return nullptr;

    auto record = std::make_unique<RestoreData>();
    record->Version = raw.version;
    record->BlockCount = raw.blockCount;
    record->BitmapLength = raw.bitmapLength;
    record->CompressedLength = raw.compressedLength;
    record->CodedLength = raw.codedLength;
    record->Checksum = raw.checksum;
    record->DataLength = uint32_t(payload.size());
    record->Key = raw.key;
    record->Bitmap.assign(raw.bitmapLength, 0);
    decompressBlockBitmap(
        payload.data(), raw.compressedLength, record->Bitmap.data(), record->Bitmap.size());
    if (setBits(record->Bitmap) != raw.blockCount)
        return nullptr;
    const uint8_t *coded = payload.data() + raw.compressedLength;
    BlockScanTables tables;
    if (!scanTablesOf(cinfo, tables)
        || !codedBlocksFitTheirLength(cinfo, tables, coded, raw.codedLength, raw.blockCount))
        return nullptr;
    record->BlockPixels.assign(size_t(raw.blockCount) * kStoredBlockBytes, 0);
    if (!decodeStoredBlocks(
            cinfo, tables, coded, raw.codedLength, raw.blockCount, record->BlockPixels))
        return nullptr;
    return record;
}

} // namespace

int postProcessRestore(j_decompress_ptr cinfo, MarkerState &state, DecodedImage &out)
{
    std::unique_ptr<RawRestoreRecord> raw = std::move(state.raw);
    // A record without blocks has nothing to put back: it counts as none at all.
    if (!raw || raw->blockCount == 0)
        return 0;
    try {
        out.RestoreHeader = headerInfoOf(*raw);
        std::vector<uint8_t> &payload = raw->payload;
        const size_t processed = Cipher(payload.data(), payload.size());
        uint32_t sum = 0;
        for (size_t i = 0; i < processed; ++i)
            sum += payload[i];
        if ((sum & 0xFFFF) != raw->checksum) {
            out.KeyFailed = 1;
            return 0;
        }
        out.Restore = buildRestoreRecord(cinfo, *raw);
        if (!out.Restore) {
            out.KeyFailed = 1;
            out.RestoreDamaged = true;
        }
    } catch (const std::bad_alloc &) {
        return -1;
    }
    return 0;
}

} // namespace korimo
