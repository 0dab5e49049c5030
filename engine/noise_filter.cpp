// The noise filter ("sandstorm"): a random choice per region pixel between keeping it,
// lightening it, flat grey and darkening it.
#include "engine/filters.h"
#include "engine/pixel_loops.h"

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

void noisePixel(uint8_t *p, uint32_t choice)
{
    if (choice < 100)
        return;
    for (int c = 0; c < 3; ++c) {
        if (choice < 160)
            p[c] = uint8_t(p[c] / 3 + 160);
        else if (choice < 200)
            p[c] = 80;
        else
            p[c] = uint8_t(p[c] / 2);
    }
}

} // namespace

void AddNoise(EditImage &img)
{
    AddNoise(img, uint32_t(std::time(nullptr)));
}

void AddNoise(EditImage &img, uint32_t seed)
{
    CrtRandom random(seed);
    forEachRegionPixel(img, clipWorkRect(img),
        [&](int32_t, int32_t, uint8_t *p) { noisePixel(p, random.next() & 0xFF); });
}

} // namespace korimo
