// The encoder's fast block transform against the format's arithmetic taken literally.
#include "jpegio/block_encoder.h"
#include "jpegio/block_transform.h"
#include "jpegio/encoder_tables.h"
#include "jpegio/huffman_writer.h"

#include <gtest/gtest.h>

#include <random>

namespace korimo {
namespace {

// Blocks that reach every extreme of the sums: flat ends, checkerboards, single spikes
// and ramps, then random samples over the whole range.
std::vector<std::array<int16_t, 64>> testBlocks()
{
    std::vector<std::array<int16_t, 64>> blocks;
    auto make = [&](auto f) {
        std::array<int16_t, 64> b;
        for (int i = 0; i < 64; ++i)
            b[size_t(i)] = int16_t(f(i / 8, i % 8));
        blocks.push_back(b);
    };
    for (int v : { -128, -127, 0, 127, 128 })
        make([v](int, int) { return v; });
    for (int sign : { 1, -1 }) {
        make([sign](int r, int c) { return (r + c) % 2 ? 128 * sign : -128 * sign; });
        make([sign](int r, int) { return r % 2 ? 128 * sign : -128 * sign; });
        make([sign](int, int c) { return c < 4 ? 128 * sign : -128 * sign; });
        make([sign](int r, int c) { return sign * (r * 36 - 128 + c); });
        for (int spike = 0; spike < 64; ++spike)
            make([sign, spike](int r, int c) { return r * 8 + c == spike ? 128 * sign : 0; });
    }
    std::mt19937 random(17);
    std::uniform_int_distribution<int> sample(-128, 128);
    for (int n = 0; n < 4000; ++n)
        make([&](int, int) { return sample(random); });
    return blocks;
}

// One block at a time and two side by side (each pair: a block and the next one).
TEST(BlockTransform, GivesTheLiteralArithmeticsCoefficientsAtEveryQuality)
{
    const auto blocks = testBlocks();
    for (int quality : { 1, 10, 50, 75, 90, 97, 100 }) {
        for (const uint8_t *base : { kLuminanceQuant, kChrominanceQuant }) {
            const auto table = scaledQuantTable(base, quality);
            const QuantTable reference(table);
            const BlockQuant fast(table);
            for (size_t n = 0; n < blocks.size(); ++n) {
                const auto &block = blocks[n], &next = blocks[(n + 1) % blocks.size()];
                int32_t wide[64];
                std::copy(block.begin(), block.end(), wide);
                int32_t expected[64];
                const uint64_t expectedMask = forwardDctQuantize(wide, reference, expected);
                // The blocks sit inside a wider plane, as they do in the encoder.
                int16_t plane[8 * 24] = {};
                for (int i = 0; i < 64; ++i) {
                    plane[(i / 8) * 24 + i % 8] = block[size_t(i)];
                    plane[(i / 8) * 24 + 8 + i % 8] = next[size_t(i)];
                }
                alignas(32) int16_t got[64];
                ASSERT_EQ(transformBlock(plane, 24, fast, got), expectedMask) << "q" << quality;
                alignas(32) int16_t pair[2][64];
                uint64_t pairMask[2];
                transformBlockPair(plane, 24, fast, pair, pairMask);
                ASSERT_EQ(pairMask[0], expectedMask) << "q" << quality;
                alignas(32) int16_t second[64];
                ASSERT_EQ(pairMask[1], transformBlock(plane + 8, 24, fast, second));
                for (int i = 0; i < 64; ++i) {
                    const int natural = kNaturalOfCoefficient[size_t(i)];
                    ASSERT_EQ(got[i], expected[natural])
                        << "q" << quality << " coefficient " << natural;
                    ASSERT_EQ(pair[0][i], expected[natural]);
                    ASSERT_EQ(pair[1][i], second[i]);
                }
            }
        }
    }
}

// Samples beyond +-128 (never from pixels) can give AC values the Huffman tables have no
// code for: bit 0 of the mask says so, and the coder refuses the block.
TEST(BlockTransform, MarksCoefficientsBeyondTheTables)
{
    const BlockQuant ones(scaledQuantTable(kLuminanceQuant, 100));
    int16_t plane[8 * 16] = {};
    for (int i = 0; i < 64; ++i)
        plane[(i / 8) * 16 + i % 8] = int16_t((i / 8 + i % 8) % 2 ? 1000 : -1000);
    alignas(32) int16_t coef[64];
    const uint64_t mask = transformBlock(plane, 16, ones, coef);
    EXPECT_TRUE(mask & 1);
    alignas(32) int16_t pair[2][64];
    uint64_t pairMask[2];
    transformBlockPair(plane, 16, ones, pair, pairMask);
    EXPECT_EQ(pairMask[0] & 1, 1u);
    EXPECT_EQ(pairMask[1] & 1, 0u); // the zero block beside it
    struct Sink
    {
        void put(uint8_t) { }
        void put4(uint32_t) { }
    } sink;
    HuffmanWriter<Sink> writer(sink);
    int lastDc = 0;
    EXPECT_FALSE(writer.encodeBlock(coef, mask, lastDc, luminanceDcCodes(), luminanceAcCodes()));
}

TEST(BlockTransform, DivisionByEveryEntryIsExact)
{
    for (int q = 1; q <= 255; ++q) {
        std::array<uint16_t, 64> table;
        table.fill(uint16_t(q));
        const BlockQuant t(table);
        for (uint32_t x = 0; x < 2048; ++x) {
            const uint32_t got = ((((x * 16) * t.multiplier[0]) >> 16) * t.postMultiplier[0]) >> 16;
            ASSERT_EQ(got, x / uint32_t(q)) << x << "/" << q;
        }
    }
}

} // namespace
} // namespace korimo
