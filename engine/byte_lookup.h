// Every byte of a run through a 256-entry table, fast enough to run over a whole large
// picture while a slider moves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace korimo {

class ByteLookup
{
public:
    explicit ByteLookup(const uint8_t table[256]);

    // dst[i] = table[src[i]] for i < count; src and dst may be the same run.
    void apply(const uint8_t *src, uint8_t *dst, size_t count) const;

private:
    const uint8_t *m_table;
    // Two bytes at a time: entry a + 256 * b holds table[a] + 256 * table[b].
    std::vector<uint16_t> m_pairs;
};

} // namespace korimo
