#include "jpegio/stored_block_scan.h"

namespace korimo {

namespace {

// Canonical Huffman codes of one table: the codes of length L run from first[L] on.
class CodeTable
{
public:
    bool build(const JHUFF_TBL *table)
    {
        if (!table)
            return false;
        int code = 0, index = 0;
        for (int length = 1; length <= 16; ++length) {
            m_first[length] = code;
            m_count[length] = table->bits[length];
            m_index[length] = index;
            code += table->bits[length];
            index += table->bits[length];
            // More codes than the length has room for: not a Huffman table.
            if (code > (1 << length) || index > 256)
                return false;
            code <<= 1;
        }
        m_values = table->huffval;
        return true;
    }

    template <typename Bits> bool decode(Bits &bits, int &symbol) const
    {
        int code = 0;
        for (int length = 1; length <= 16; ++length) {
            int bit;
            if (!bits.next(bit))
                return false;
            code = (code << 1) | bit;
            if (code >= m_first[length] && code - m_first[length] < m_count[length]) {
                symbol = m_values[m_index[length] + code - m_first[length]];
                return true;
            }
        }
        return false;
    }

private:
    int m_first[17] = {};
    int m_count[17] = {};
    int m_index[17] = {};
    const UINT8 *m_values = nullptr;
};

// Bits most significant first, taking a stuffed 0x00 after every 0xFF away.
class BitReader
{
public:
    BitReader(const uint8_t *data, size_t length)
        : m_data(data)
        , m_length(length)
    {
    }

    bool next(int &bit)
    {
        if (m_left == 0 && !fetch())
            return false;
        --m_left;
        bit = (m_byte >> m_left) & 1;
        return true;
    }
    bool skip(int n)
    {
        int bit;
        for (int i = 0; i < n; ++i)
            if (!next(bit))
                return false;
        return true;
    }
    // Everything used: the rest of the current byte is padding of 1 bits.
    bool atPaddedEnd() const
    {
        const unsigned padding = (1u << m_left) - 1;
        return m_pos == m_length && (m_byte & padding) == padding;
    }

private:
    bool fetch()
    {
        if (m_pos >= m_length)
            return false;
        m_byte = m_data[m_pos++];
        if (m_byte == 0xFF && m_pos < m_length) {
            if (m_data[m_pos] != 0x00)
                return false; // a marker inside the data
            ++m_pos;
        }
        m_left = 8;
        return true;
    }

    const uint8_t *m_data;
    size_t m_length;
    size_t m_pos = 0;
    unsigned m_byte = 0;
    int m_left = 0;
};

// Baseline 8-bit: DC differences take at most 11 bits, AC coefficients at most 10.
constexpr int kMaxDcSize = 11;
constexpr int kMaxAcSize = 10;

bool walkBlock(BitReader &bits, const CodeTable &dc, const CodeTable &ac)
{
    int symbol;
    if (!dc.decode(bits, symbol) || symbol > kMaxDcSize || !bits.skip(symbol))
        return false;
    for (int k = 1; k < 64; ++k) {
        if (!ac.decode(bits, symbol))
            return false;
        const int run = symbol >> 4, size = symbol & 15;
        if (size == 0) {
            if (run == 0)
                return true; // end of block
            if (run != 15)
                return false;
            k += 15; // sixteen zeros
            if (k > 63)
                return false;
            continue;
        }
        k += run;
        if (k > 63 || size > kMaxAcSize || !bits.skip(size))
            return false;
    }
    return true;
}

} // namespace

bool storedBlocksFillExactly(
    const StoredBlockTables &tables, const uint8_t *data, size_t length, uint32_t count)
{
    if (tables.components != 1 && tables.components != 3)
        return false;
    CodeTable dc[3], ac[3];
    for (int c = 0; c < tables.components; ++c)
        if (!dc[c].build(tables.dc[c]) || !ac[c].build(tables.ac[c]))
            return false;
    BitReader bits(data, length);
    for (uint32_t block = 0; block < count; ++block)
        for (int c = 0; c < tables.components; ++c)
            if (!walkBlock(bits, dc[c], ac[c]))
                return false;
    return bits.atPaddedEnd();
}

} // namespace korimo
