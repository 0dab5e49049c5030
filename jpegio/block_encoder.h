// One 8x8 block through the encoder: colour conversion, integer DCT, truncating
// quantization and baseline Huffman coding. Shared by the main scan and the
// restore data's coded blocks, which are coded exactly like the main scan's MCUs.
#pragma once

#include "jpegio/encoder_tables.h"

#include <array>
#include <cstdint>

namespace korimo {

// Quantization of one component: the table and exact reciprocals of its entries.
struct QuantTable
{
    std::array<uint16_t, 64> value {}; // natural order
    std::array<uint32_t, 64> reciprocal {};
    std::array<uint8_t, 64> shift {};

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

// Gathers block (bx, by) of a B,G,R picture, repeating the last column and row into the
// parts that lie outside it, and converts it to Y, Cb, Cr.
void gatherBlock(const uint8_t *pixels, int32_t width, int32_t height, int32_t bx, int32_t by,
                 BlockPlanes &out);

// F = C f C^T, each coefficient >> 20 then divided by its entry (truncating); zig-zag order.
void forwardDctQuantize(const int32_t in[64], const QuantTable &quant, int16_t outZigZag[64]);

// Baseline Huffman coding into a byte sink (any type with put(uint8_t)), with 0xFF stuffing.
template<class Sink>
class HuffmanWriter
{
public:
    explicit HuffmanWriter(Sink &sink) : m_sink(sink) { }

    // Codes one block against the component's DC predictor; false when a size category
    // lies outside the table's range (nothing sensible can be written then).
    bool encodeBlock(const int16_t zz[64], int &lastDc, const HuffmanCodes &dc,
                     const HuffmanCodes &ac)
    {
        const int diff = zz[0] - lastDc;
        lastDc = zz[0];
        int nbits = categoryOf(diff);
        if (!dc.size[nbits])
            return false;
        put(dc.code[nbits], dc.size[nbits]);
        if (nbits)
            put(uint32_t(diff < 0 ? diff - 1 : diff) & ((1u << nbits) - 1), nbits);

        int run = 0;
        for (int k = 1; k < 64; ++k) {
            const int v = zz[k];
            if (v == 0) {
                ++run;
                continue;
            }
            while (run > 15) {
                put(ac.code[0xF0], ac.size[0xF0]);
                run -= 16;
            }
            nbits = categoryOf(v);
            const int symbol = (run << 4) | nbits;
            if (nbits > 15 || !ac.size[symbol])
                return false;
            put(ac.code[symbol], ac.size[symbol]);
            put(uint32_t(v < 0 ? v - 1 : v) & ((1u << nbits) - 1), nbits);
            run = 0;
        }
        if (run > 0)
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

    void put(uint32_t code, int n)
    {
        m_acc = (m_acc << n) | code;
        m_bits += n;
        if (m_bits >= 32) {
            emitByte();
            emitByte();
            emitByte();
            emitByte();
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
    bool encodeMcu(HuffmanWriter<Sink> &writer, const BlockPlanes &planes)
    {
        alignas(32) int16_t zz[64];
        forwardDctQuantize(planes.y, quant[0], zz);
        if (!writer.encodeBlock(zz, lastDc[0], luminanceDcCodes(), luminanceAcCodes()))
            return false;
        forwardDctQuantize(planes.cb, quant[1], zz);
        if (!writer.encodeBlock(zz, lastDc[1], chrominanceDcCodes(), chrominanceAcCodes()))
            return false;
        forwardDctQuantize(planes.cr, quant[2], zz);
        return writer.encodeBlock(zz, lastDc[2], chrominanceDcCodes(), chrominanceAcCodes());
    }
};

} // namespace korimo
