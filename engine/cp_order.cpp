// The code-derived block order of the CP mask.
#include "engine/cp_mask.h"

#include <new>
#include <utility>

namespace korimo {

int CPLetterValue(uint8_t c)
{
    static constexpr uint8_t kValues[26] = { 16, 23, 19, 21, 9, 8, 10, 20, 6, 5, 22, 2, 13, 3, 1, 4,
        25, 12, 15, 14, 18, 7, 11, 24, 17, 26 };
    if (c >= 'a' && c <= 'z')
        c = uint8_t(c - 'a' + 'A');
    if (c >= 'A' && c <= 'Z')
        return kValues[c - 'A'];
    return 27 + c;
}

namespace {

bool isCp932LeadByte(uint8_t c)
{
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC);
}

// What each byte of the code adds to the walk.
std::vector<int> codeValues(std::string_view code)
{
    std::vector<int> values(code.size());
    for (size_t i = 0; i < code.size(); ++i) {
        const uint8_t c = uint8_t(code[i]);
        values[i] = CPLetterValue(c);
        if (isCp932LeadByte(c) && i + 1 < code.size()) {
            ++i;
            values[i] = 27 + uint8_t(code[i]);
        }
    }
    return values;
}

// The free slots of the order, found from any slot upward or downward (wrapping) in a
// few word operations, so that filling a picture's worth of blocks stays linear. Level 0
// has one bit per slot, set when it is taken; each level above has one bit per word of
// the level below, set when that word is full. Bits past the end count as taken. At
// 1/8 byte per slot it also stays in the cache, unlike the order itself.
class FreeSlots
{
public:
    explicit FreeSlots(int32_t n)
        : m_n(n)
    {
        int64_t entries = n;
        do {
            const int64_t words = (entries + 63) / 64;
            std::vector<uint64_t> level(size_t(words), 0);
            if (entries % 64)
                level.back() = ~uint64_t(0) << (entries % 64);
            m_levels.push_back(std::move(level));
            entries = words;
        } while (entries > 1);
    }

    bool isFree(int32_t p) const { return !((m_levels[0][size_t(p >> 6)] >> (p & 63)) & 1); }

    int32_t atOrAbove(int32_t p) const
    {
        const int64_t found = above(0, p);
        return int32_t(found >= 0 ? found : above(0, 0));
    }

    int32_t atOrBelow(int32_t p) const
    {
        const int64_t found = below(0, p);
        return int32_t(found >= 0 ? found : below(0, m_n - 1));
    }

    void take(int32_t p)
    {
        int64_t i = p;
        for (std::vector<uint64_t> &level : m_levels) {
            uint64_t &word = level[size_t(i >> 6)];
            word |= uint64_t(1) << (i & 63);
            if (word != ~uint64_t(0))
                return;
            i >>= 6;
        }
    }

private:
    // The first clear bit at index i or after it on level k, or -1.
    int64_t above(size_t k, int64_t i) const
    {
        const std::vector<uint64_t> &level = m_levels[k];
        const int64_t w = i >> 6;
        if (w >= int64_t(level.size()))
            return -1;
        const uint64_t clear = ~level[size_t(w)] & (~uint64_t(0) << (i & 63));
        if (clear)
            return w * 64 + __builtin_ctzll(clear);
        if (k + 1 == m_levels.size())
            return -1;
        const int64_t next = above(k + 1, w + 1);
        return next < 0 ? -1 : next * 64 + __builtin_ctzll(~level[size_t(next)]);
    }

    // The last clear bit at index i or before it on level k, or -1.
    int64_t below(size_t k, int64_t i) const
    {
        if (i < 0)
            return -1;
        const std::vector<uint64_t> &level = m_levels[k];
        const int64_t w = i >> 6;
        const uint64_t clear = ~level[size_t(w)] & (~uint64_t(0) >> (63 - (i & 63)));
        if (clear)
            return w * 64 + 63 - __builtin_clzll(clear);
        if (k + 1 == m_levels.size())
            return -1;
        const int64_t previous = below(k + 1, w - 1);
        return previous < 0 ? -1 : previous * 64 + 63 - __builtin_clzll(~level[size_t(previous)]);
    }

    int32_t m_n;
    std::vector<std::vector<uint64_t>> m_levels;
};

} // namespace

std::vector<int32_t> BuildCPOrder(int32_t n, std::string_view code)
{
    if (n < 1 || code.empty())
        return {};
    try {
        // Everything added to pos is kept below n, so the walk needs no division.
        std::vector<int> values = codeValues(code);
        for (int &v : values)
            v %= n;
        const size_t length = values.size();
        std::vector<int32_t> order(size_t(n), -1);
        FreeSlots free(n);
        int64_t pos = n - 1;
        int64_t step = (n % int64_t(length) + int64_t(length)) % n;
        for (int32_t i = 0, letter = 0; i < n; ++i) {
            pos += values[size_t(letter)] + step;
            pos -= pos >= n ? n : 0;
            pos -= pos >= n ? n : 0;
            if (!free.isFree(int32_t(pos)))
                pos = (i & 1) ? free.atOrBelow(int32_t(pos)) : free.atOrAbove(int32_t(pos));
            order[size_t(pos)] = i;
            free.take(int32_t(pos));
            letter = size_t(letter + 1) == length ? 0 : letter + 1;
            step = step + 1 == n ? 0 : step + 1;
        }
        return order;
    } catch (const std::bad_alloc &) {
        return {};
    }
}

} // namespace korimo
