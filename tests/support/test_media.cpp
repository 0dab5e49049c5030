/*
 * Writes RIFF files byte by byte for media tests. Bytes collects little-endian values; open writes
 * a chunk id and a placeholder size, and close patches that size once the body is known. Chunks
 * must be closed innermost first, because close pads the buffer's current end. writeAvi nests
 * header lists, a movi list of frame chunks and an idx1 index; writeWav writes a format chunk and
 * a silent data chunk.
 */
#include "tests/support/test_media.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace korimo::test {

namespace {

class Bytes
{
public:
    void fourcc(const char *code) { m_b.insert(m_b.end(), code, code + 4); }
    void u16(uint16_t v)
    {
        m_b.push_back(uint8_t(v));
        m_b.push_back(uint8_t(v >> 8));
    }
    void u32(uint32_t v)
    {
        u16(uint16_t(v));
        u16(uint16_t(v >> 16));
    }
    void fill(size_t n, uint8_t v) { m_b.insert(m_b.end(), n, v); }
    // Starts a chunk (or list) and returns where its size goes.
    size_t open(const char *id, const char *listType = nullptr)
    {
        fourcc(id);
        const size_t at = m_b.size();
        u32(0);
        if (listType)
            fourcc(listType);
        return at;
    }
    // The size counts the bytes after the size field, so it includes a list type but not the pad
    // byte added for an odd length.
    void close(size_t at)
    {
        const uint32_t size = uint32_t(m_b.size() - at - 4);
        for (int i = 0; i < 4; ++i)
            m_b[at + i] = uint8_t(size >> (8 * i));
        if (m_b.size() & 1)
            m_b.push_back(0);
    }
    size_t size() const { return m_b.size(); }
    // False when the file cannot be opened or not every byte is written.
    bool save(const std::string &path) const
    {
        std::unique_ptr<FILE, int (*)(FILE *)> f(std::fopen(path.c_str(), "wb"), &std::fclose);
        return f && std::fwrite(m_b.data(), 1, m_b.size(), f.get()) == m_b.size();
    }

private:
    std::vector<uint8_t> m_b;
};

} // namespace

bool writeAvi(const std::string &path, int width, int height, int frames)
{
    // Rows of 24-bit pixels are rounded up to 4 bytes, e.g. width 5 gives 15 bytes and a stride of
    // 16.
    const uint32_t stride = uint32_t((width * 3 + 3) & ~3);
    const uint32_t frameBytes = stride * uint32_t(height);
    Bytes b;
    const size_t riff = b.open("RIFF", "AVI ");
    const size_t hdrl = b.open("LIST", "hdrl");
    const size_t avih = b.open("avih");
    b.u32(40000); // microseconds a frame
    // Maximum bytes per second: one frame's bytes times 25 frames.
    b.u32(frameBytes * 25);
    b.u32(0);
    b.u32(0x10); // has an index
    b.u32(uint32_t(frames));
    b.u32(0);
    b.u32(1); // streams
    b.u32(frameBytes);
    b.u32(uint32_t(width));
    b.u32(uint32_t(height));
    b.fill(16, 0);
    b.close(avih);
    const size_t strl = b.open("LIST", "strl");
    const size_t strh = b.open("strh");
    b.fourcc("vids");
    b.fourcc("DIB ");
    b.u32(0);
    b.u16(0);
    b.u16(0);
    b.u32(0);
    // Rate divided by scale gives 25 frames a second, matching the 40000 microseconds in the main
    // header.
    b.u32(1); // scale
    b.u32(25); // rate
    b.u32(0);
    b.u32(uint32_t(frames));
    b.u32(frameBytes);
    // Quality -1, then a sample size of 0 and the frame rectangle 0, 0, width, height.
    b.u32(0xFFFFFFFF);
    b.u32(0);
    b.u16(0);
    b.u16(0);
    b.u16(uint16_t(width));
    b.u16(uint16_t(height));
    b.close(strh);
    const size_t strf = b.open("strf");
    // A 40-byte bitmap info header: positive height, one plane, 24 bits, compression 0 and the
    // image size, then 16 zero bytes for resolution and colour counts.
    b.u32(40);
    b.u32(uint32_t(width));
    b.u32(uint32_t(height));
    b.u16(1);
    b.u16(24);
    b.u32(0);
    b.u32(frameBytes);
    b.fill(16, 0);
    b.close(strf);
    b.close(strl);
    b.close(hdrl);

    const size_t movi = b.open("LIST", "movi");
    const size_t moviData = movi + 4; // offsets count from the list type
    std::vector<uint32_t> offsets;
    for (int i = 0; i < frames; ++i) {
        offsets.push_back(uint32_t(b.size() - moviData));
        const size_t frame = b.open("00db");
        // Frame i is grey 40 + 7i mod 200, e.g. 40, 47, 54; the values stay between 40 and 239.
        b.fill(frameBytes, uint8_t(40 + (i * 7) % 200));
        // frameBytes is a multiple of the 4-byte stride, so frame chunks never need a pad byte.
        b.close(frame);
    }
    b.close(movi);
    const size_t idx = b.open("idx1");
    for (uint32_t offset : offsets) {
        b.fourcc("00db");
        b.u32(0x10); // key frame
        // Each index entry points at its chunk's id, counted from the movi list type.
        b.u32(offset);
        b.u32(frameBytes);
    }
    b.close(idx);
    b.close(riff);
    return b.save(path);
}

bool writeWav(const std::string &path, int milliseconds)
{
    const uint32_t rate = 8000;
    Bytes b;
    const size_t riff = b.open("RIFF", "WAVE");
    const size_t fmt = b.open("fmt ");
    // PCM, one channel, 8000 samples and 8000 bytes a second, one-byte blocks, 8 bits.
    b.u16(1);
    b.u16(1);
    b.u32(rate);
    b.u32(rate);
    b.u16(1);
    b.u16(8);
    b.close(fmt);
    const size_t data = b.open("data");
    // 0x80 is silence in unsigned 8-bit PCM; e.g. 250 ms gives 2000 bytes.
    b.fill(size_t(rate) * size_t(milliseconds) / 1000, 0x80);
    b.close(data);
    b.close(riff);
    return b.save(path);
}

} // namespace korimo::test
