/*
 * Builds a small JPEG with one quantisation table, a one-code DC table and a one-code AC table,
 * and scans that carry no real data. Each coded bit can only mean a zero difference or
 * end-of-block. The side is written as 16 bits, so larger values wrap.
 */
#include "tests/support/hostile_files.h"

namespace korimo::test {

std::vector<uint8_t> emptyScansJpeg(unsigned side, bool progressive, int scans, size_t fill)
{
    std::vector<uint8_t> b = { 0xFF, 0xD8, 0xFF, 0xDB, 0x00, 0x43, 0x00 };
    b.resize(b.size() + 64, 1);
    const uint8_t hi = uint8_t(side >> 8), lo = uint8_t(side);
    b.insert(b.end(),
        { 0xFF, uint8_t(progressive ? 0xC2 : 0xC0), 0x00, 0x11, 8, hi, lo, hi, lo, 3, 1, 0x11, 0, 2,
            0x11, 0, 3, 0x11, 0 });
    // Each table counts one code of length 1, none for lengths 2 to 16, and then gives its single
    // symbol, 0.
    for (uint8_t tableClass : { 0x00, 0x10 }) { // one code of one bit: DC 0, or EOB
        b.insert(b.end(), { 0xFF, 0xC4, 0x00, 0x14, tableClass, 1 });
        b.resize(b.size() + 15, 0);
        b.push_back(0);
    }
    b.insert(b.end(),
        { 0xFF, 0xDA, 0x00, 0x0C, 3, 1, 0x00, 2, 0x00, 3, 0x00, 0, uint8_t(progressive ? 0 : 63),
            0 });
    b.resize(b.size() + fill, 0);
    for (int i = 1; i < scans; ++i)
        b.insert(b.end(), { 0xFF, 0xDA, 0x00, 0x08, 1, 1, 0x00, 1, 63, 0 });
    b.insert(b.end(), { 0xFF, 0xD9 });
    return b;
}

} // namespace korimo::test
