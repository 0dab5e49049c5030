// The noise filter ("sandstorm"): a random choice per region pixel between keeping it,
// lightening it, flat grey and darkening it.
#include "engine/filters.h"
#include "engine/pixel_loops.h"

#include <array>
#include <ctime>

namespace korimo {

namespace {

// The pseudo-random generator of the C runtime the program was first built with; the
// patterns depend on it, so it is reproduced rather than taken from the library.
class CrtRandom
{
public:
    explicit CrtRandom(uint32_t seed)
        : m_state(seed)
    {
    }
    uint32_t next()
    {
        m_state = m_state * 22695477u + 1u;
        return (m_state >> 16) & 0x7FFF;
    }

private:
    uint32_t m_state;
};

// The new value of a colour byte for each choice 0..255. The choice is random, so one
// table lookup per byte replaces a branch the processor would mispredict half the time.
class NoiseTable
{
public:
    NoiseTable()
    {
        for (int v = 0; v < 256; ++v) {
            m_bands[0][size_t(v)] = uint8_t(v); // choices 0..99: unchanged
            m_bands[1][size_t(v)] = uint8_t(v / 3 + 160); // 100..159
            m_bands[2][size_t(v)] = 80; // 160..199
            m_bands[3][size_t(v)] = uint8_t(v / 2); // 200..255
        }
        for (uint32_t choice = 0; choice < 256; ++choice)
            m_bandOf[choice] = choice < 100 ? 0 : choice < 160 ? 1 : choice < 200 ? 2 : 3;
    }
    const std::array<uint8_t, 256> &forChoice(uint32_t choice) const
    {
        return m_bands[m_bandOf[choice]];
    }

private:
    std::array<std::array<uint8_t, 256>, 4> m_bands;
    std::array<uint8_t, 256> m_bandOf;
};

} // namespace

void AddNoise(EditImage &img)
{
    AddNoise(img, uint32_t(std::time(nullptr)));
}

void AddNoise(EditImage &img, uint32_t seed)
{
    static const NoiseTable table;
    CrtRandom random(seed);
    forEachRegionPixel(img, clipWorkRect(img), [&](int32_t, int32_t, uint8_t *p) {
        const std::array<uint8_t, 256> &change = table.forChoice(random.next() & 0xFF);
        p[0] = change[p[0]];
        p[1] = change[p[1]];
        p[2] = change[p[2]];
    });
}

} // namespace korimo
