// One 8x8 block through the encoder: colour conversion, integer DCT, truncating
// quantization and baseline Huffman coding. Shared by the main scan and the
// restore data's coded blocks, which are coded exactly like the main scan's MCUs.
#pragma once

#include "jpegio/encoder_tables.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace korimo {

// Quantization of one component: the table and exact reciprocals of its entries.
struct QuantTable
{
    alignas(32) std::array<uint16_t, 64> value {}; // natural order
    alignas(32) std::array<uint32_t, 64> reciprocal {};
    alignas(32) std::array<uint32_t, 64> shift {};

    explicit QuantTable(const std::array<uint16_t, 64> &table);
    QuantTable() = default;
};

// The three component planes of one block (natural order, rows top first), level-shifted.
struct BlockPlanes
{
    alignas(32) int32_t y[64];
    alignas(32) int32_t cb[64];
    alignas(32) int32_t cr[64];
};

// Y, Cb and Cr of one block row of the picture (8 rows, the width rounded up to whole
// blocks), with the last column and row repeated into what lies outside the picture.
class StripPlanes
{
public:
    void convert(const uint8_t *pixels, int32_t width, int32_t height, int32_t blockRow);
    ptrdiff_t stride() const { return m_stride; }
    const int32_t *y(int32_t blockColumn) const { return m_y.data() + blockColumn * 8; }
    const int32_t *cb(int32_t blockColumn) const { return m_cb.data() + blockColumn * 8; }
    const int32_t *cr(int32_t blockColumn) const { return m_cr.data() + blockColumn * 8; }

private:
    ptrdiff_t m_stride = 0;
    std::vector<int32_t> m_y, m_cb, m_cr;
};

// Gathers block (bx, by) of a B,G,R picture, repeating the last column and row into the
// parts that lie outside it, and converts it to Y, Cb, Cr.
void gatherBlock(const uint8_t *pixels, int32_t width, int32_t height, int32_t bx, int32_t by,
                 BlockPlanes &out);

// F = C f C^T, each coefficient >> 20 then divided by its entry (truncating), in natural
// order. Rows of the block are stride values apart. Returns the mask of the non-zero AC
// coefficients by zig-zag position (bit k for position k), which the coder walks.
uint64_t forwardDctQuantize(const int32_t *in, ptrdiff_t stride, const QuantTable &quant,
                            int32_t out[64]);
inline uint64_t forwardDctQuantize(const int32_t in[64], const QuantTable &quant,
                                   int32_t out[64])
{
    return forwardDctQuantize(in, 8, quant, out);
}

// Baseline Huffman coding into a byte sink (any type with put(uint8_t) and put4(uint32_t),
// the latter writing four bytes most significant first), with 0xFF stuffing.
template<class Sink>
class HuffmanWriter
{
public:
    explicit HuffmanWriter(Sink &sink) : m_sink(sink) { }

    // Codes one block (natural order) against the component's DC predictor; false when a
    // size category lies outside the table's range (nothing sensible can be written then).
    // nonZero is forwardDctQuantize's zig-zag mask of the non-zero AC coefficients.
    bool encodeBlock(const int32_t coef[64], uint64_t nonZero, int &lastDc,
                     const HuffmanCodes &dc, const HuffmanCodes &ac)
    {
        const int diff = coef[0] - lastDc;
        lastDc = coef[0];
        int nbits = categoryOf(diff);
        if (nbits > 15 || !dc.size[nbits])
            return false;
        put((uint32_t(dc.code[nbits]) << nbits) | valueBits(diff, nbits), dc.size[nbits] + nbits);

        int last = 0;
        while (nonZero) {
            const int k = __builtin_ctzll(nonZero);
            nonZero &= nonZero - 1;
            int run = k - last - 1;
            while (run > 15) {
                put(ac.code[0xF0], ac.size[0xF0]);
                run -= 16;
            }
            const int v = coef[kZigZag[size_t(k)]];
            nbits = categoryOf(v);
            const int symbol = (run << 4) | nbits;
            if (nbits > 15 || !ac.size[symbol])
                return false;
            put((uint32_t(ac.code[symbol]) << nbits) | valueBits(v, nbits),
                ac.size[symbol] + nbits);
            last = k;
        }
        if (last != 63)
            put(ac.code[0x00], ac.size[0x00]);
        return true;
    }

    // Completes the pending partial byte with 1 bits and writes out everything.
    void flush()
    {
        if (m_bits & 7)
            put((1u << (8 - (m_bits & 7))) - 1, 8 - (m_bits & 7));
        while (m_bits >= 8)
            emitByte();
        m_acc = 0;
    }

private:
    static int categoryOf(int v)
    {
        const unsigned a = unsigned(v < 0 ? -v : v);
        return a ? 32 - __builtin_clz(a) : 0;
    }
    static uint32_t valueBits(int v, int nbits)
    {
        return uint32_t(v < 0 ? v - 1 : v) & ((1u << nbits) - 1);
    }

    // n is at most 16 + 11 bits, and fewer than 32 bits are pending before the call.
    void put(uint32_t code, int n)
    {
        m_acc = (m_acc << n) | code;
        m_bits += n;
        if (m_bits >= 32) {
            m_bits -= 32;
            const uint32_t word = uint32_t(m_acc >> m_bits);
            // Only a word holding a 0xFF byte needs stuffing; the rest go out in one piece.
            if ((~word - 0x01010101u) & word & 0x80808080u) {
                m_bits += 32;
                emitByte();
                emitByte();
                emitByte();
                emitByte();
            } else {
                m_sink.put4(word);
            }
        }
    }

    void emitByte()
    {
        m_bits -= 8;
        const uint8_t b = uint8_t(m_acc >> m_bits);
        m_sink.put(b);
        if (b == 0xFF)
            m_sink.put(0x00);
    }

    Sink &m_sink;
    uint64_t m_acc = 0;
    int m_bits = 0;
};

// The encoder state for one picture: tables and predictors of the three components.
struct ScanCoder
{
    QuantTable quant[3]; // Y, Cb, Cr (Cb and Cr share the chrominance table)
    int lastDc[3] = { 0, 0, 0 };

    explicit ScanCoder(int quality);

    template<class Sink>
    bool encodeMcu(HuffmanWriter<Sink> &writer, const int32_t *y, const int32_t *cb,
                   const int32_t *cr, ptrdiff_t stride)
    {
        alignas(32) int32_t zz[64];
        uint64_t nz = forwardDctQuantize(y, stride, quant[0], zz);
        if (!writer.encodeBlock(zz, nz, lastDc[0], luminanceDcCodes(), luminanceAcCodes()))
            return false;
        nz = forwardDctQuantize(cb, stride, quant[1], zz);
        if (!writer.encodeBlock(zz, nz, lastDc[1], chrominanceDcCodes(), chrominanceAcCodes()))
            return false;
        nz = forwardDctQuantize(cr, stride, quant[2], zz);
        return writer.encodeBlock(zz, nz, lastDc[2], chrominanceDcCodes(), chrominanceAcCodes());
    }

    template<class Sink>
    bool encodeMcu(HuffmanWriter<Sink> &writer, const BlockPlanes &planes)
    {
        return encodeMcu(writer, planes.y, planes.cb, planes.cr, 8);
    }
};

} // namespace korimo
