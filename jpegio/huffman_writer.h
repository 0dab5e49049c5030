// Baseline Huffman coding of transformed blocks into a byte sink, bits most significant
// first. The stuffed form writes the scan as it goes into the file (every 0xFF byte followed
// by 0x00); the plain form writes raw 32-bit words, for segments of the scan that are
// coded apart and stuffed when they are joined.
#pragma once

#include "jpegio/block_transform.h"
#include "jpegio/encoder_tables.h"

#include <cstdint>
#include <vector>

namespace korimo {

// The plain form's output: whole words, then fewer than 32 pending bits.
struct SegmentBits
{
    std::vector<uint32_t> words;
    uint32_t tail = 0; // the pending bits, in the low tailBits bits
    int tailBits = 0;

    void clear()
    {
        words.clear();
        tail = 0;
        tailBits = 0;
    }
    void put4(uint32_t w) { words.push_back(w); }
};

// Sink: put(uint8_t) and put4(uint32_t) (four bytes, most significant first). With
// Stuffed false, only put4 is used and no byte is stuffed.
template <class Sink, bool Stuffed = true> class HuffmanWriter
{
public:
    explicit HuffmanWriter(Sink &sink)
        : m_sink(sink)
    {
    }

    // Codes one block against the component's DC predictor; false when a size category
    // lies outside the table's range (nothing sensible can be written then). coef is in
    // the transform's order, nonZero its zig-zag mask of the non-zero AC coefficients.
    bool encodeBlock(const int16_t coef[64], uint64_t nonZero, int &lastDc, const HuffmanCodes &dc,
        const HuffmanCodes &ac)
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
            const int v = coef[kCoefficientOfZigZag[size_t(k)]];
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

    // Appends n bits (1..32), the low n bits of bits.
    void putBits(uint32_t bits, int n) { put(n == 32 ? bits : bits & ((1u << n) - 1), n); }

    // Appends what a plain writer produced.
    void putSegment(const SegmentBits &segment)
    {
        for (const uint32_t w : segment.words)
            put(w, 32);
        if (segment.tailBits)
            put(segment.tail, segment.tailBits);
    }

    // Stuffed: completes the pending partial byte with 1 bits and writes out everything.
    // Plain: hands the pending bits over as the segment's tail.
    void flush()
    {
        if constexpr (Stuffed) {
            if (m_bits & 7)
                put((1u << (8 - (m_bits & 7))) - 1, 8 - (m_bits & 7));
            while (m_bits >= 8)
                emitByte();
        } else {
            m_sink.tail = m_bits ? uint32_t(m_acc) & ((uint32_t(1) << m_bits) - 1) : 0;
            m_sink.tailBits = m_bits;
            m_bits = 0;
        }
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

    // n is at most 32, and fewer than 32 bits are pending before the call.
    void put(uint32_t code, int n)
    {
        m_acc = (m_acc << n) | code;
        m_bits += n;
        if (m_bits >= 32) {
            m_bits -= 32;
            const uint32_t word = uint32_t(m_acc >> m_bits);
            if constexpr (Stuffed) {
                // Only a word holding a 0xFF byte needs stuffing; the rest go out in one piece.
                if ((~word - 0x01010101u) & word & 0x80808080u) {
                    m_bits += 32;
                    emitByte();
                    emitByte();
                    emitByte();
                    emitByte();
                    return;
                }
            }
            m_sink.put4(word);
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

} // namespace korimo
