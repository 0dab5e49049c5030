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

// The size category and value bits of every value within +-1023 (index value + 1024), so
// that coding a coefficient needs no arithmetic on it.
struct ValueCodes
{
    uint8_t bits[2048] {};
    uint16_t value[2048] {};
};

constexpr ValueCodes makeValueCodes()
{
    ValueCodes t;
    for (int v = -1023; v <= 1023; ++v) {
        const int magnitude = v < 0 ? -v : v;
        int bits = 0;
        while ((1 << bits) <= magnitude)
            ++bits;
        t.bits[v + 1024] = uint8_t(bits);
        t.value[v + 1024] = uint16_t((v < 0 ? v - 1 : v) & ((1 << bits) - 1));
    }
    return t;
}

inline constexpr ValueCodes kValueCodes = makeValueCodes();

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
        // The pending bits live in locals for the block: the sink's byte stores could
        // otherwise alias them and force a reload after every symbol.
        Bits out { m_sink, m_acc, m_bits };
        const int diff = coef[0] - lastDc;
        lastDc = coef[0];
        const unsigned dcBits = diff ? magnitudeBits(diff) : 0;
        if (dcBits > 15 || !dc.length[dcBits])
            return false;
        out.put(dc.word[dcBits] | valueBits(diff, dcBits), dc.length[dcBits]);

        // Bit 0 of the mask: a coefficient lies beyond what the tables code.
        if (nonZero & 1)
            return false;
        int last = 0;
        while (nonZero) {
            const int k = __builtin_ctzll(nonZero);
            nonZero &= nonZero - 1;
            int run = k - last - 1;
            last = k;
            while (run > 15) {
                out.put(ac.word[0xF0], ac.length[0xF0]);
                run -= 16;
            }
            const size_t index = size_t(coef[kCoefficientOfZigZag[size_t(k)]] + 1024);
            const unsigned symbol = unsigned(run << 4) | kValueCodes.bits[index];
            out.put(ac.word[symbol] | kValueCodes.value[index], ac.length[symbol]);
        }
        if (last != 63)
            out.put(ac.word[0x00], ac.length[0x00]);
        m_acc = out.acc;
        m_bits = out.bits;
        return true;
    }

    // Appends n bits (1..32), the low n bits of bits.
    void putBits(uint32_t bits, int n)
    {
        Bits out { m_sink, m_acc, m_bits };
        out.put(n == 32 ? bits : bits & ((1u << n) - 1), n);
        m_acc = out.acc;
        m_bits = out.bits;
    }

    // Appends what a plain writer produced.
    void putSegment(const SegmentBits &segment)
    {
        Bits out { m_sink, m_acc, m_bits };
        for (const uint32_t w : segment.words)
            out.put(w, 32);
        if (segment.tailBits)
            out.put(segment.tail, segment.tailBits);
        m_acc = out.acc;
        m_bits = out.bits;
    }

    // Stuffed: completes the pending partial byte with 1 bits and writes out everything.
    // Plain: hands the pending bits over as the segment's tail.
    void flush()
    {
        if constexpr (Stuffed) {
            Bits out { m_sink, m_acc, m_bits };
            if (out.bits & 7)
                out.put((1u << (8 - (out.bits & 7))) - 1, 8 - (out.bits & 7));
            while (out.bits >= 8)
                out.emitByte();
            m_bits = out.bits;
        } else {
            m_sink.tail = m_bits ? uint32_t(m_acc) & ((uint32_t(1) << m_bits) - 1) : 0;
            m_sink.tailBits = m_bits;
            m_bits = 0;
        }
        m_acc = 0;
    }

private:
    // The size category of a non-zero value.
    static unsigned magnitudeBits(int v)
    {
        return unsigned(32 - __builtin_clz(unsigned(v < 0 ? -v : v)));
    }
    // The value's low bits, negative values as value - 1.
    static uint32_t valueBits(int v, unsigned bits)
    {
        return uint32_t(v + (v >> 31)) & ((1u << bits) - 1);
    }

    struct Bits
    {
        Sink &sink;
        uint64_t acc;
        int bits;

        // n is at most 32, and fewer than 32 bits are pending before the call.
        void put(uint32_t code, int n)
        {
            acc = (acc << n) | code;
            bits += n;
            if (bits >= 32) {
                bits -= 32;
                const uint32_t word = uint32_t(acc >> bits);
                if constexpr (Stuffed) {
                    // Only a word holding a 0xFF byte needs stuffing; the rest go out in
                    // one piece.
                    if ((~word - 0x01010101u) & word & 0x80808080u) {
                        bits += 32;
                        emitByte();
                        emitByte();
                        emitByte();
                        emitByte();
                        return;
                    }
                }
                sink.put4(word);
            }
        }

        void emitByte()
        {
            bits -= 8;
            const uint8_t b = uint8_t(acc >> bits);
            sink.put(b);
            if (b == 0xFF)
                sink.put(0x00);
        }
    };

    Sink &m_sink;
    uint64_t m_acc = 0;
    int m_bits = 0;
};

} // namespace korimo
