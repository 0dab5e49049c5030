#include "engine/byte_lookup.h"

#include <cstring>
#include <new>

namespace korimo {

ByteLookup::ByteLookup(const uint8_t table[256])
    : m_table(table)
{
    try {
        m_pairs.resize(size_t(1) << 16);
    } catch (const std::bad_alloc &) {
        return; // byte by byte then
    }
    for (size_t b = 0; b < 256; ++b)
        for (size_t a = 0; a < 256; ++a)
            m_pairs[a | b << 8] = uint16_t(table[a] | table[b] << 8);
}

void ByteLookup::apply(const uint8_t *src, uint8_t *dst, size_t count) const
{
    // Eight bytes are read and written as one word and looked up two at a time, so the
    // memory traffic is that of a copy plus four table reads.
    const uint16_t *pairs = m_pairs.data();
    size_t i = 0;
    for (; pairs && i + 8 <= count; i += 8) {
        uint64_t in;
        std::memcpy(&in, src + i, 8);
        const uint64_t out = uint64_t(pairs[in & 0xFFFF])
            | uint64_t(pairs[(in >> 16) & 0xFFFF]) << 16
            | uint64_t(pairs[(in >> 32) & 0xFFFF]) << 32 | uint64_t(pairs[in >> 48]) << 48;
        std::memcpy(dst + i, &out, 8);
    }
    for (; i < count; ++i)
        dst[i] = m_table[src[i]];
}

} // namespace korimo
