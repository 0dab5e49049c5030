/*
 * Builds the restore data that a save embeds in the JPEG: the block bitmap is run-length packed,
 * the marked blocks of the unedited picture are Huffman-coded after it in the same buffer, and the
 * whole payload is padded, checksummed and enciphered with the request's key. appendRestoreHeader
 * then writes an APP9 segment carrying the lengths, the checksum and optionally a wrapped key.
 * appendRestoreChunks splits the payload across APP11 segments. decompressBlockBitmap undoes
 * compressBlockBitmap.
 */
#include "jpegio/restore_format.h"

#include "jpegio/block_encoder.h"
#include "jpegio/cipher.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace korimo {

// 0xFF is the escape byte: a literal 0xFF becomes FF 00, and a run of four or more equal bytes
// becomes FF count value. For example, five 0x00 bytes followed by other data give FF 05 00.
std::vector<uint8_t> compressBlockBitmap(const uint8_t *bitmap, size_t length)
{
    std::vector<uint8_t> out;
    size_t i = 0;
    while (i < length) {
        const uint8_t v = bitmap[i];
        if (v == 0xFF) {
            out.push_back(0xFF);
            out.push_back(0x00);
            ++i;
            continue;
        }
        size_t j = i + 1;
        // The j + 1 < length test keeps the last input byte out of any run.
        while (j + 1 < length && bitmap[j] == v)
            ++j;
        size_t run = j - i;
        if (run < 4) {
            out.push_back(v);
            ++i;
            continue;
        }
        i = j;
        // A count byte holds at most 255, so longer runs are split. For example, a run of 300
        // emits FF FF v and then FF 2D v.
        while (run >= 256) {
            out.push_back(0xFF);
            out.push_back(0xFF);
            out.push_back(v);
            run -= 255;
        }
        out.push_back(0xFF);
        out.push_back(uint8_t(run));
        out.push_back(v);
    }
    return out;
}

// Returns the number of bytes written, which is at most outLength. Decoding stops early on an
// escape cut off at the end of the input, and a run is clipped when out is full.
size_t decompressBlockBitmap(const uint8_t *in, size_t inLength, uint8_t *out, size_t outLength)
{
    size_t i = 0, o = 0;
    while (i < inLength && o < outLength) {
        const uint8_t b = in[i++];
        if (b != 0xFF) {
            out[o++] = b;
            continue;
        }
        if (i >= inLength)
            break;
        const uint8_t n = in[i++];
        if (n == 0) {
            out[o++] = 0xFF;
            continue;
        }
        if (i >= inLength)
            break;
        const uint8_t v = in[i++];
        for (int k = 0; k < n && o < outLength; ++k)
            out[o++] = v;
    }
    return o;
}

namespace {

// Adapts a byte vector to the put/put4 interface HuffmanWriter writes through. put4 is big-endian.
struct VectorSink
{
    std::vector<uint8_t> &bytes;
    void put(uint8_t b) { bytes.push_back(b); }
    void put4(uint32_t w)
    {
        const uint8_t b[4] = { uint8_t(w >> 24), uint8_t(w >> 16), uint8_t(w >> 8), uint8_t(w) };
        bytes.insert(bytes.end(), b, b + 4);
    }
};

// Big-endian; only the low 16 bits of v are kept.
void put16(std::vector<uint8_t> &out, size_t v)
{
    out.push_back(uint8_t(v >> 8));
    out.push_back(uint8_t(v & 0xFF));
}

} // namespace

void appendRestoreHeader(std::vector<uint8_t> &out, const RestoreHeaderFields &fields,
                         const uint8_t *wrappedKey)
{
    out.push_back(0xFF);
    out.push_back(0xE9);
    // The length counts itself (2), the five identifier bytes and six 16-bit fields, giving 19,
    // plus 16 when a wrapped key follows.
    put16(out, wrappedKey ? 35 : 19);
    for (char c : { 'H', 'B', 'X', 'X', '\0' })
        out.push_back(uint8_t(c));
    put16(out, wrappedKey ? kRestoreVersionKeyStored : kRestoreVersion);
    put16(out, fields.bitmapLength);
    put16(out, fields.compressedLength);
    put16(out, fields.blockCount);
    put16(out, fields.codedLength);
    put16(out, fields.checksum);
    if (wrappedKey)
        out.insert(out.end(), wrappedKey, wrappedKey + 16);
}

// Each APP11 segment carries at most kRestoreChunkSize payload bytes. Its length field adds 2 for
// itself. An empty payload writes no segment.
void appendRestoreChunks(std::vector<uint8_t> &out, const std::vector<uint8_t> &payload)
{
    for (size_t at = 0; at < payload.size(); at += kRestoreChunkSize) {
        const size_t n = std::min(kRestoreChunkSize, payload.size() - at);
        out.push_back(0xFF);
        out.push_back(0xEB);
        put16(out, n + 2);
        out.insert(out.end(), payload.begin() + long(at), payload.begin() + long(at + n));
    }
}

SaveResult buildRestoreSegments(const EncodeRequest &request, std::vector<uint8_t> &segments)
{
    segments.clear();
    if (request.key[0] == 0 || !request.blockMap || !request.basePixels
        || request.blockMapBytes <= 0)
        return kSaveOk;
    if (request.restoreInputsReady && !request.restoreInputsReady())
        return kSaveNoPicture;
    // With a width of 20 this gives 3 block columns.
    const int32_t columns = (request.width + 7) / 8;
    const int32_t rows = (request.height + 7) / 8;
    const int64_t blocks = int64_t(columns) * rows;
    try {
        std::vector<uint8_t> payload =
                compressBlockBitmap(request.blockMap, size_t(request.blockMapBytes));
        const size_t compressedLength = payload.size();

        // The marked blocks of the unedited picture, coded like MCUs of the main scan.
        ScanCoder coder(request.quality);
        VectorSink sink { payload };
        HuffmanWriter<VectorSink> writer(sink);
        size_t count = 0;
        BandPlanes planes;
        PictureRows base;
        base.pixels = request.basePixels;
        base.stride = ptrdiff_t(request.width) * 3;
        // The map holds one bit per block, most significant first. Block 10 is bit 0x20 of byte 1.
        auto marked = [&request](int64_t i) {
            return (request.blockMap[size_t(i >> 3)] & (0x80 >> (i & 7))) != 0;
        };
        for (int64_t i = 0; i < blocks;) {
            if (!marked(i)) {
                ++i;
                continue;
            }
            // A run of marked blocks along a block row is converted in one pass.
            const int32_t first = int32_t(i % columns);
            int32_t run = 1;
            // A run never crosses into the next block row, so convertBlocks gets a single row
            // index.
            while (first + run < columns && marked(i + run))
                ++run;
            planes.convertBlocks(base, request.width, request.height, first, run,
                int32_t(i / columns));
            for (int32_t bx = first; bx < first + run; ++bx) {
                if (!coder.encodeMcu(writer, planes, bx))
                    return kSaveCodingError;
            }
            count += size_t(run);
            i += run;
        }
        // When no block is marked, the save gets no restore segments.
        if (count == 0)
            return kSaveOk;
        writer.flush();
        // The coded blocks were appended after the packed bitmap, so their length is whatever was
        // added beyond it.
        const size_t codedLength = payload.size() - compressedLength;
        // Every header field is 16 bits, so the check runs after coding, once all lengths are
        // known.
        if (size_t(request.blockMapBytes) > 0xFFFF || compressedLength > 0xFFFF
            || count > 0xFFFF || codedLength > 0xFFFF)
            return kSaveRestoreTooLarge;

        // Zero-pads to a multiple of 8, for example 13 bytes to 16. The checksum covers this
        // padded plaintext.
        payload.resize((payload.size() + 7) & ~size_t(7), 0);
        uint32_t sum = 0;
        for (uint8_t b : payload)
            sum += b;

        RestoreHeaderFields fields;
        fields.bitmapLength = size_t(request.blockMapBytes);
        fields.compressedLength = compressedLength;
        fields.blockCount = count;
        fields.codedLength = codedLength;
        fields.checksum = uint16_t(sum & 0xFFFF);

        // Schedules of its own: saving may run off the thread that owns the process-wide one.
        char keyText[17] = {};
        std::memcpy(keyText, request.key.data(), 16);
        CipherSchedule(CipherDirection::Encipher, keyText).apply(payload.data(), payload.size());
        uint8_t wrapped[16];
        if (request.storeKey) {
            std::memcpy(wrapped, request.key.data(), 16);
            CipherSchedule(CipherDirection::Encipher, KeyWrapKey).apply(wrapped, sizeof wrapped);
        }
        // The 4 extra bytes per chunk are each segment's marker and length. The 64 bytes cover the
        // header and a final partial chunk.
        segments.reserve(payload.size() + payload.size() / kRestoreChunkSize * 4 + 64);
        appendRestoreHeader(segments, fields, request.storeKey ? wrapped : nullptr);
        appendRestoreChunks(segments, payload);
    } catch (const std::bad_alloc &) {
        // Nothing partial is left behind when memory runs out.
        segments.clear();
        return kSaveOutOfMemory;
    }
    return kSaveOk;
}

} // namespace korimo
