/*
 * Checks single entries of the table MakeGammaTable builds for a gamma value. It also checks that
 * the table for gamma 0.10 is zero up to input 146 and never falls after that.
 */
#include "engine/gamma_table.h"

#include <gtest/gtest.h>

using namespace korimo;

TEST(GammaTable, EntriesAreTruncatedPowers)
{
    struct Case
    {
        double gamma;
        int input;
        int output;
    };
    // Each expected entry is 255 × (input / 255)^(1 / gamma) with the fraction dropped: gamma 5
    // and input 1 give 255 × 0.330 ≈ 84.2, so 84.
    const Case cases[] = {
        { 1.00, 0, 0 },
        { 1.00, 77, 77 },
        { 1.00, 255, 255 },
        { 0.50, 128, 64 }, // 128 * 128 / 255 = 64.25
        { 2.00, 64, 127 }, // 255 * sqrt(64 / 255) = 127.75
        { 0.10, 146, 0 },
        { 0.10, 147, 1 },
        { 0.10, 255, 255 },
        { 5.00, 0, 0 },
        { 5.00, 1, 84 },
        { 5.00, 255, 255 },
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "gamma " << c.gamma << " input " << c.input);
        EXPECT_EQ(MakeGammaTable(c.gamma)[size_t(c.input)], c.output);
    }
}

TEST(GammaTable, LowestGammaDarkensEverythingBelow147ToBlack)
{
    const GammaTable table = MakeGammaTable(0.10);
    // With gamma 0.10 the power is 10: input 146 gives about 0.97 and input 147 about 1.03, so 147
    // is the first input above zero.
    for (int i = 0; i < 147; ++i)
        ASSERT_EQ(table[size_t(i)], 0) << i;
    // From 148 upward each entry is compared with the one before it, so the table may stay flat
    // but must never fall.
    for (int i = 148; i < 256; ++i)
        ASSERT_GE(table[size_t(i)], table[size_t(i - 1)]) << i;
}
