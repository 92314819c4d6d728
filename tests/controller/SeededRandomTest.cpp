/*
 * Pins the generator's output to known numbers, shows which seeds share a sequence, and checks the
 * bounds of raw and ranged draws over long runs. The expected numbers depend on how many draws
 * came before them.
 */
#include <gtest/gtest.h>

#include <limits>

#include "controller/SeededRandom.h"

using Quorvel::Controller::SeededRandom;

TEST(SeededRandom, ReproducesTheReferenceValues) {
    SeededRandom zero(0);
    EXPECT_EQ(zero.InternalSample(), 1559595546);
    // A new generator is needed, since zero has already made its first draw. The value is that
    // same draw as a fraction: 1559595546 / 2147483647 = 0.72624...
    EXPECT_DOUBLE_EQ(SeededRandom(0).Sample(), 0.7262432699679598);

    SeededRandom fortyTwo(42);
    EXPECT_EQ(fortyTwo.InternalSample(), 1434747710);
    EXPECT_EQ(fortyTwo.InternalSample(), 302596119);
    EXPECT_EQ(fortyTwo.InternalSample(), 269548474);
}

TEST(SeededRandom, SeedsByAbsoluteValueWithTheMostNegativeAsTheLargest) {
    struct Case {
        std::int32_t seed;
        std::int32_t sameAs;
    };
    // The minimum has no positive 32-bit counterpart, so it pairs with the maximum.
    for (Case c : {Case{-42, 42}, Case{std::numeric_limits<std::int32_t>::min(), 2147483647}, Case{-1, 1}}) {
        SeededRandom a(c.seed);
        SeededRandom b(c.sameAs);
        for (int i = 0; i < 100; ++i) {
            ASSERT_EQ(a.InternalSample(), b.InternalSample()) << "seed " << c.seed << " draw " << i;
        }
    }
}

TEST(SeededRandom, StaysInRangeOverManyDraws) {
    // Long runs exercise the wrap-around of both table indices and the MBIG corrections.
    for (std::int32_t seed : {0, 1, 161803398, 2147483647, -2147483647}) {
        SeededRandom random(seed);
        for (int i = 0; i < 20000; ++i) {
            std::int32_t raw = random.InternalSample();
            ASSERT_GE(raw, 0);
            ASSERT_LT(raw, SeededRandom::MBIG);
            // The exclusive bound cycles from 52 down to 1; at i = 51 only 0 is allowed.
            std::int32_t n = random.Next(0, 52 - i % 52);
            ASSERT_GE(n, 0);
            ASSERT_LT(n, 52 - i % 52);
        }
    }
}
