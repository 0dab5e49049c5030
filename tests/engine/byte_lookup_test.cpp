#include "engine/byte_lookup.h"

#include <gtest/gtest.h>

#include <vector>

using namespace korimo;

// Runs of every length up to three words, so both the word loop and the tail are met,
// looked up into another run and in place.
TEST(ByteLookup, EveryByteGoesThroughTheTable)
{
    uint8_t table[256];
    for (int i = 0; i < 256; ++i)
        table[i] = uint8_t(i * 7 + 3);
    const ByteLookup lookup(table);
    for (size_t count = 0; count <= 24; ++count) {
        SCOPED_TRACE(count);
        std::vector<uint8_t> src(count + 1, 0xEE);
        for (size_t i = 0; i < count; ++i)
            src[i] = uint8_t(i * 37 + 250);
        std::vector<uint8_t> dst(count + 1, 0x55);
        lookup.apply(src.data(), dst.data(), count);
        std::vector<uint8_t> inPlace = src;
        lookup.apply(inPlace.data(), inPlace.data(), count);
        for (size_t i = 0; i < count; ++i) {
            ASSERT_EQ(dst[i], table[src[i]]) << i;
            ASSERT_EQ(inPlace[i], table[src[i]]) << i;
        }
        EXPECT_EQ(dst[count], 0x55); // nothing written past the run
    }
}
