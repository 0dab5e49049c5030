// The code-derived block order of the CP mask.
#include "engine/cp_mask.h"

#include <new>
#include <numeric>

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

// The free slots of the order, found from any slot upward or downward (wrapping) in
// near-constant time, so that filling a picture's worth of blocks stays linear: each
// array links a taken slot towards the next candidate, shortened on every look-up.
class FreeSlots
{
public:
    explicit FreeSlots(int32_t n)
        : m_n(n)
        , m_up(size_t(n) + 1)
        , m_down(size_t(n) + 1)
    {
        // m_up[p] for slot p, m_up[n] the end; m_down[p + 1] for slot p, m_down[0] the end.
        std::iota(m_up.begin(), m_up.end(), 0);
        std::iota(m_down.begin(), m_down.end(), 0);
    }

    int32_t atOrAbove(int32_t p)
    {
        const int32_t found = root(m_up, p);
        return found < m_n ? found : root(m_up, 0);
    }

    int32_t atOrBelow(int32_t p)
    {
        const int32_t found = root(m_down, p + 1);
        return (found > 0 ? found : root(m_down, m_n)) - 1;
    }

    void take(int32_t p)
    {
        m_up[size_t(p)] = p + 1;
        m_down[size_t(p) + 1] = p;
    }

private:
    static int32_t root(std::vector<int32_t> &links, int32_t i)
    {
        while (links[size_t(i)] != i) {
            links[size_t(i)] = links[size_t(links[size_t(i)])];
            i = links[size_t(i)];
        }
        return i;
    }

    int32_t m_n;
    std::vector<int32_t> m_up;
    std::vector<int32_t> m_down;
};

} // namespace

std::vector<int32_t> BuildCPOrder(int32_t n, std::string_view code)
{
    if (n < 1 || code.empty())
        return {};
    try {
        const std::vector<int> values = codeValues(code);
        const int64_t length = int64_t(values.size());
        std::vector<int32_t> order(size_t(n), -1);
        FreeSlots free(n);
        int64_t pos = n - 1;
        int64_t step = n % length + length;
        for (int32_t i = 0; i < n; ++i, ++step) {
            pos = (pos + values[size_t(i % length)] + step) % n;
            if (order[size_t(pos)] != -1)
                pos = (i & 1) ? free.atOrBelow(int32_t(pos)) : free.atOrAbove(int32_t(pos));
            order[size_t(pos)] = i;
            free.take(int32_t(pos));
        }
        return order;
    } catch (const std::bad_alloc &) {
        return {};
    }
}

} // namespace korimo
