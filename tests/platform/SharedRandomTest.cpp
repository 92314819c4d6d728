/*
 * Checks a seeded random source: equal seeds must give equal sequences across mixed kinds of draw,
 * and draws must stay within their bounds. Integer ranges leave out the upper bound, while the
 * float checks allow it. Ranges that are empty, reversed or not finite must give the lower bound.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <set>

#include "platform/SharedRandom.h"

namespace {

using Platform::SharedRandom;

TEST(SharedRandomTest, SameSeedSameSequence) {
    SharedRandom a(42);
    SharedRandom b;
    b.Seed(42);
    for (int i = 0; i < 100; ++i) {
        ASSERT_EQ(a.Value(), b.Value());
        ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
        ASSERT_EQ(a.Range(-1.0f, 1.0f), b.Range(-1.0f, 1.0f));
    }
    // Two unseeded sources start apart.
    SharedRandom c;
    SharedRandom d;
    bool differ = false;
    // Up to four draws are compared, so one chance match does not fail the test.
    for (int i = 0; i < 4 && !differ; ++i) {
        differ = c.Value() != d.Value();
    }
    EXPECT_TRUE(differ);
}

TEST(SharedRandomTest, DrawsStayInTheirRanges) {
    SharedRandom random(7);
    std::set<int> seen;
    for (int i = 0; i < 20000; ++i) {
        const double v = random.Value();
        ASSERT_GE(v, 0.0);
        ASSERT_LT(v, 1.0);
        const int r = random.Range(-3, 4);
        ASSERT_GE(r, -3);
        ASSERT_LT(r, 4);
        seen.insert(r);
        const float f = random.Range(2.5f, 2.75f);
        ASSERT_GE(f, 2.5f);
        ASSERT_LE(f, 2.75f);
        // The width of this range is 4294967295, which does not fit in an int.
        const int wide = random.Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    // -3 to 3 makes seven values, and each must have turned up.
    EXPECT_EQ(seen.size(), 7u);
}

TEST(SharedRandomTest, EmptyOrBrokenRangesGiveTheLowerBound) {
    SharedRandom random(1);
    EXPECT_EQ(random.Range(5, 5), 5);
    EXPECT_EQ(random.Range(5, 2), 5);
    EXPECT_EQ(random.Range(0, 1), 0);
    EXPECT_EQ(random.Range(1.5f, 1.5f), 1.5f);
    EXPECT_EQ(random.Range(3.0f, -3.0f), 3.0f);
    EXPECT_EQ(random.Range(0.0f, std::numeric_limits<float>::infinity()), 0.0f);
    // Both bounds are finite, but their difference overflows a float.
    EXPECT_TRUE(
        std::isfinite(random.Range(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max())));
    EXPECT_EQ(random.Range(1.0f, std::numeric_limits<float>::quiet_NaN()), 1.0f);
}

} // namespace
