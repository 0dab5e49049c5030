#include "jpegio/bitmap_reader.h"

#include "jpegio/decode_budget.h"
#include "jpegio/input_file.h"

#include <algorithm>
#include <array>
#include <vector>

namespace korimo {

namespace {

enum Compression : uint32_t {
    kRgb = 0,
    kRle8 = 1,
    kRle4 = 2,
    kBitfields = 3,
    kJpeg = 4,
    kPng = 5,
    kAlphaBitfields = 6,
};

constexpr size_t kFileHeaderBytes = 14;
constexpr size_t kCoreHeaderBytes = 12;
constexpr size_t kInfoHeaderBytes = 40;
constexpr size_t kLargestHeaderBytes = 124; // V5
// Enough for every header, its masks and a full palette.
constexpr size_t kHeaderPrefixBytes = 2048;

uint16_t le16(const uint8_t *p)
{
    return uint16_t(p[0] | (p[1] << 8));
}

uint32_t le32(const uint8_t *p)
{
    return uint32_t(p[0]) | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16) | (uint32_t(p[3]) << 24);
}

// One colour channel of a 16- or 32-bit pixel: its bits, and their value scaled to 0..255.
class ChannelMask
{
public:
    // False for a mask whose bits are not one contiguous run.
    bool set(uint32_t mask)
    {
        m_mask = mask;
        m_shift = mask ? __builtin_ctz(mask) : 0;
        const uint64_t run = uint64_t(mask) >> m_shift;
        if (run & (run + 1))
            return false;
        m_max = uint32_t(run);
        m_table.clear();
        // Channels of up to 16 bits go through a table; wider ones are scaled directly.
        if (m_max > 0 && m_max <= 0xFFFF) {
            m_table.resize(size_t(m_max) + 1);
            for (uint32_t v = 0; v <= m_max; ++v)
                m_table[v] = scale(v);
        }
        return true;
    }
    uint8_t operator()(uint32_t pixel) const
    {
        const uint32_t v = (pixel & m_mask) >> m_shift;
        return m_table.empty() ? scale(v) : m_table[v];
    }

private:
    uint8_t scale(uint32_t v) const
    {
        return m_max ? uint8_t((uint64_t(v) * 255 + m_max / 2) / m_max) : 0;
    }

    uint32_t m_mask = 0;
    int m_shift = 0;
    uint32_t m_max = 0;
    std::vector<uint8_t> m_table;
};

using Colour = std::array<uint8_t, 3>; // blue, green, red

struct BitmapHeader
{
    int64_t width = 0, height = 0;
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = kRgb;
    ChannelMask red, green, blue;
    std::vector<Colour> palette; // entries the file holds; missing ones read as black
    size_t dataOffset = 0;

    bool runLength() const { return compression == kRle8 || compression == kRle4; }
    uint64_t stride() const { return (uint64_t(width) * uint64_t(bitCount) + 31) / 32 * 4; }
    // Bytes of pixel data an uncompressed picture needs (its last row unpadded).
    uint64_t dataBytes() const
    {
        return stride() * uint64_t(height - 1) + (uint64_t(width) * uint64_t(bitCount) + 7) / 8;
    }
};

bool setMasks(BitmapHeader &h, uint32_t r, uint32_t g, uint32_t b)
{
    if (h.bitCount == 16 && ((r | g | b) >> 16))
        return false;
    return h.red.set(r) && h.green.set(g) && h.blue.set(b);
}

// The headers, masks and palette from the start of the file (size bytes of it); the
// dimensions are checked against the decode budget.
ReadFailure parseHeader(const uint8_t *d, size_t size, int64_t fileSize, BitmapHeader &h)
{
    if (size < 2 || d[0] != 'B' || d[1] != 'M')
        return ReadFailure::Invalid;
    if (size < kFileHeaderBytes + 4)
        return ReadFailure::Truncated;
    const uint32_t offBits = le32(d + 10);
    const uint32_t dibSize = le32(d + 14);
    if (dibSize != kCoreHeaderBytes && (dibSize < 16 || dibSize > kLargestHeaderBytes))
        return ReadFailure::Invalid;
    if (size < kFileHeaderBytes + dibSize)
        return ReadFailure::Truncated;
    const uint8_t *dib = d + kFileHeaderBytes;
    const bool core = dibSize == kCoreHeaderBytes;
    // Windows headers are 40 bytes and the V2 to V5 extensions of it; every other size
    // from 16 to 64 bytes is an OS/2 2.x header, whose higher compression codes differ.
    const bool windows
        = dibSize == 40 || dibSize == 52 || dibSize == 56 || dibSize == 108 || dibSize == 124;
    uint32_t clrUsed = 0;
    if (core) {
        h.width = le16(dib + 4);
        h.height = le16(dib + 6);
        h.bitCount = le16(dib + 10);
    } else {
        h.width = int32_t(le32(dib + 4));
        h.height = int32_t(le32(dib + 8));
        h.bitCount = le16(dib + 14);
        h.compression = dibSize >= 20 ? le32(dib + 16) : kRgb;
        clrUsed = dibSize >= 36 ? le32(dib + 32) : 0;
    }
    if (h.height < 0) {
        h.topDown = true;
        h.height = -h.height;
    }
    if (h.width <= 0 || h.height <= 0 || !isSupportedPictureSize(h.width, h.height))
        return ReadFailure::Invalid;

    switch (h.bitCount) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        break;
    default:
        return ReadFailure::Unsupported;
    }
    switch (h.compression) {
    case kRgb:
        break;
    case kRle8:
    case kRle4:
        if (h.bitCount != (h.compression == kRle8 ? 8 : 4))
            return ReadFailure::Invalid;
        if (h.topDown) // a run-length picture is always stored bottom-up
            return ReadFailure::Invalid;
        break;
    case kBitfields:
    case kAlphaBitfields:
        if (!windows)
            return ReadFailure::Unsupported; // OS/2 Huffman and 24-bit run-length codes
        if (h.bitCount != 16 && h.bitCount != 32)
            return ReadFailure::Invalid;
        break;
    case kJpeg:
    case kPng:
        return ReadFailure::Unsupported;
    default:
        return ReadFailure::Invalid;
    }

    size_t at = kFileHeaderBytes + dibSize;
    if (h.compression == kBitfields || h.compression == kAlphaBitfields) {
        const uint8_t *masks = dib + kInfoHeaderBytes;
        if (dibSize == kInfoHeaderBytes) { // the masks follow a plain info header
            at += h.compression == kAlphaBitfields ? 16 : 12;
            if (size < at)
                return ReadFailure::Truncated;
        }
        if (!setMasks(h, le32(masks), le32(masks + 4), le32(masks + 8)))
            return ReadFailure::Invalid;
    } else if (h.bitCount == 16) {
        setMasks(h, 0x7C00, 0x03E0, 0x001F);
    } else if (h.bitCount == 32) {
        setMasks(h, 0xFF0000, 0xFF00, 0xFF);
    }

    if (h.bitCount <= 8) {
        const size_t entrySize = core ? 3 : 4;
        const size_t full = size_t(1) << h.bitCount;
        size_t count = clrUsed == 0 || clrUsed > full ? full : clrUsed;
        // Some writers count more colours than they store before the pixels.
        if (offBits >= at)
            count = std::min(count, (offBits - at) / entrySize);
        count = std::min(count, (size - std::min(size, at)) / entrySize);
        for (size_t i = 0; i < count; ++i, at += entrySize)
            h.palette.push_back({ d[at], d[at + 1], d[at + 2] });
    }
    // An offset inside the headers is a writer's slip: the pixels follow the palette.
    h.dataOffset = offBits >= at ? offBits : at;
    if (int64_t(h.dataOffset) > fileSize)
        return ReadFailure::Truncated;
    return fitsDecodeBudget(h.width, h.height) ? ReadFailure::None : ReadFailure::TooLarge;
}

Colour paletteColour(const BitmapHeader &h, unsigned index)
{
    return index < h.palette.size() ? h.palette[index] : Colour {};
}

void putColour(uint8_t *out, const Colour &c)
{
    out[0] = c[0];
    out[1] = c[1];
    out[2] = c[2];
}

// 16- or 32-bit little-endian pixels, each channel taken through its mask.
template <int PixelBytes>
void decodeMaskedRow(const BitmapHeader &h, const uint8_t *in, uint8_t *out)
{
    for (int64_t x = 0; x < h.width; ++x, in += PixelBytes, out += 3) {
        const uint32_t p = PixelBytes == 2 ? le16(in) : le32(in);
        out[0] = h.blue(p);
        out[1] = h.green(p);
        out[2] = h.red(p);
    }
}

void decodeRow(const BitmapHeader &h, const uint8_t *in, uint8_t *out)
{
    const int64_t w = h.width;
    switch (h.bitCount) {
    case 1:
    case 4:
    case 8: {
        const int bits = h.bitCount;
        const unsigned mask = (1u << bits) - 1;
        for (int64_t x = 0; x < w; ++x, out += 3) {
            const uint64_t bit = uint64_t(x) * uint64_t(bits);
            const unsigned index = (in[bit / 8] >> (8 - bits - bit % 8)) & mask;
            putColour(out, paletteColour(h, index));
        }
        break;
    }
    case 16:
        decodeMaskedRow<2>(h, in, out);
        break;
    case 24:
        std::copy(in, in + w * 3, out);
        break;
    case 32:
        decodeMaskedRow<4>(h, in, out);
        break;
    }
}

ReadFailure decodeUncompressed(const BitmapHeader &h, const uint8_t *data, size_t size, Pixmap &out)
{
    if (size < h.dataOffset || size - h.dataOffset < h.dataBytes())
        return ReadFailure::Truncated;
    const uint8_t *pixels = data + h.dataOffset;
    for (int64_t r = 0; r < h.height; ++r) {
        const int64_t y = h.topDown ? r : h.height - 1 - r;
        decodeRow(h, pixels + uint64_t(r) * h.stride(), out.row(int32_t(y)));
    }
    return ReadFailure::None;
}

// Run-length coded 4- and 8-bit pictures: counted runs, end of line, end of picture,
// jumps, and literal groups padded to 16 bits. Pixels the code never sets keep the first
// palette colour; a code that stops early leaves the rest so.
ReadFailure decodeRunLength(const BitmapHeader &h, const uint8_t *data, size_t size, Pixmap &out)
{
    const Colour background = paletteColour(h, 0);
    for (int32_t y = 0; y < out.Height; ++y)
        for (int32_t x = 0; x < out.Width; ++x)
            putColour(out.row(y) + size_t(x) * 3, background);
    const bool nibbles = h.compression == kRle4;
    int64_t x = 0, row = 0; // row counts from the bottom
    auto put = [&](unsigned index) {
        if (x < h.width && row < h.height)
            putColour(
                out.row(int32_t(h.height - 1 - row)) + size_t(x) * 3, paletteColour(h, index));
        ++x;
    };
    const uint8_t *p = data + std::min(size, h.dataOffset);
    const uint8_t *end = data + size;
    while (end - p >= 2 && row < h.height) {
        const unsigned count = p[0], value = p[1];
        p += 2;
        if (count > 0) {
            for (unsigned k = 0; k < count && x < h.width; ++k)
                put(nibbles ? (k & 1 ? value & 15 : value >> 4) : value);
            continue;
        }
        if (value == 0) { // end of line
            x = 0;
            ++row;
        } else if (value == 1) { // end of picture
            break;
        } else if (value == 2) { // jump right and up
            if (end - p < 2)
                break;
            x += p[0];
            row += p[1];
            p += 2;
        } else { // literal pixels
            const size_t bytes = nibbles ? (value + 1) / 2 : value;
            if (size_t(end - p) < bytes)
                break;
            for (unsigned k = 0; k < value; ++k)
                put(nibbles ? (k & 1 ? p[k / 2] & 15 : p[k / 2] >> 4) : p[k]);
            p += std::min(size_t(end - p), (bytes + 1) & ~size_t(1));
        }
    }
    return ReadFailure::None;
}

ReadFailure decode(const BitmapHeader &h, const uint8_t *data, size_t size, DecodedImage &out)
{
    if (!allocatePixmap(out.Pixels, int32_t(h.width), int32_t(h.height)))
        return ReadFailure::TooLarge;
    const ReadFailure rc = h.runLength() ? decodeRunLength(h, data, size, out.Pixels)
                                         : decodeUncompressed(h, data, size, out.Pixels);
    if (rc != ReadFailure::None) {
        out = DecodedImage();
        return rc;
    }
    out.Width = out.Pixels.Width;
    out.Height = out.Pixels.Height;
    return ReadFailure::None;
}

// How much of the file decoding can use: the rows of an uncompressed picture, or as
// much code as a run-length picture of its size could take.
uint64_t usableBytes(const BitmapHeader &h)
{
    if (!h.runLength())
        return h.dataOffset + h.stride() * uint64_t(h.height);
    return h.dataOffset + 4 * (uint64_t(h.width) + 2) * uint64_t(h.height) + 2;
}

} // namespace

ReadFailure readBitmapInfo(const std::string &path, DecodedImage &out)
{
    out = DecodedImage();
    InputFile file;
    std::vector<uint8_t> prefix;
    if (!file.open(path) || !file.readPrefix(kHeaderPrefixBytes, prefix))
        return ReadFailure::Unreadable;
    BitmapHeader h;
    const ReadFailure rc = parseHeader(prefix.data(), prefix.size(), file.size(), h);
    if (rc != ReadFailure::None && rc != ReadFailure::TooLarge)
        return rc;
    out.Width = int32_t(h.width);
    out.Height = int32_t(h.height);
    out.FileSize = file.size();
    return ReadFailure::None;
}

ReadFailure readBitmapFile(const std::string &path, DecodedImage &out)
{
    out = DecodedImage();
    InputFile file;
    std::vector<uint8_t> bytes;
    if (!file.open(path) || !file.readPrefix(kHeaderPrefixBytes, bytes))
        return ReadFailure::Unreadable;
    BitmapHeader h;
    const ReadFailure rc = parseHeader(bytes.data(), bytes.size(), file.size(), h);
    if (rc != ReadFailure::None)
        return rc;
    const uint64_t wanted = std::min<uint64_t>(uint64_t(file.size()), usableBytes(h));
    if (wanted > bytes.size()) {
        if (!file.readPrefix(size_t(wanted), bytes))
            return ReadFailure::TooLarge;
        if (bytes.size() != wanted)
            return ReadFailure::Unreadable;
    }
    const ReadFailure decoded = decode(h, bytes.data(), bytes.size(), out);
    out.FileSize = decoded == ReadFailure::None ? file.size() : 0;
    return decoded;
}

ReadFailure decodeBitmapMemory(const uint8_t *data, size_t size, DecodedImage &out)
{
    out = DecodedImage();
    BitmapHeader h;
    const ReadFailure rc = parseHeader(data, size, int64_t(size), h);
    if (rc != ReadFailure::None)
        return rc;
    const ReadFailure decoded = decode(h, data, size, out);
    out.FileSize = decoded == ReadFailure::None ? int64_t(size) : 0;
    return decoded;
}

int loadBitmapFile(const std::string &path, DecodedImage &out)
{
    return readBitmapFile(path, out) == ReadFailure::None ? 0 : -1;
}

} // namespace korimo
