/*
 * Compares the system clock with the operating system's own clocks and moves the manual clock by
 * hand through its limits. Tick counts are milliseconds kept in 31 bits, so both tests have to
 * deal with the wrap to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ctime>
#include <limits>

#include "platform/ManualClock.h"
#include "platform/SystemClock.h"

namespace {

TEST(SystemClockTest, ReadsTheMachineClocks) {
    Platform::SystemClock clock;
    timespec boot{};
    ASSERT_EQ(clock_gettime(CLOCK_BOOTTIME, &boot), 0);
    // Seconds and nanoseconds are joined into milliseconds and cut to the low 31 bits, the range
    // that TickCount uses.
    const std::int64_t bootMs =
        (static_cast<std::int64_t>(boot.tv_sec) * 1000 + boot.tv_nsec / 1000000) & 0x7FFFFFFF;
    const std::int32_t tick = clock.TickCount();
    EXPECT_GE(tick, 0);
    // Same clock, a moment later (allowing for the 31-bit wrap).
    EXPECT_LT((tick - bootMs + 0x80000000LL) % 0x80000000LL, 1000);

    EXPECT_LE(std::llabs(clock.UnixTimeSeconds() - static_cast<long long>(std::time(nullptr))), 1);

    const double before = clock.MonotonicSeconds();
    const double after = clock.MonotonicSeconds();
    EXPECT_GT(before, 0.0);
    EXPECT_GE(after, before);
}

TEST(ManualClockTest, MovesOnlyWhenTold) {
    Platform::ManualClock clock;
    clock.SetUnixTimeSeconds(1000);
    clock.SetMonotonicSeconds(5.0);
    clock.SetTickCount(0x7FFFFFFF - 1);

    clock.Advance(0.0004);
    EXPECT_EQ(clock.TickCount(), 0x7FFFFFFF - 1);
    clock.Advance(0.0007); // the parts add up to one millisecond
    EXPECT_EQ(clock.TickCount(), 0x7FFFFFFF);
    // From the highest tick, three steps lead to 0, 1 and 2. The 0.1 milliseconds left from before
    // stay pending.
    clock.Advance(0.003); // wraps at 31 bits
    EXPECT_EQ(clock.TickCount(), 2);
    EXPECT_EQ(clock.UnixTimeSeconds(), 1000);
    EXPECT_NEAR(clock.MonotonicSeconds(), 5.0041, 1e-9);

    clock.Advance(1.5);
    EXPECT_EQ(clock.UnixTimeSeconds(), 1001);

    // Negative, NaN and infinite steps change nothing, so the clock stays at 5.0 + 0.0041 + 1.5 =
    // 6.5041.
    clock.Advance(-3.0);
    clock.Advance(std::numeric_limits<double>::quiet_NaN());
    clock.Advance(std::numeric_limits<double>::infinity());
    EXPECT_EQ(clock.UnixTimeSeconds(), 1001);
    EXPECT_NEAR(clock.MonotonicSeconds(), 6.5041, 1e-9);

    // Cutting -1 to 31 bits leaves all of them set, which is the highest tick.
    clock.SetTickCount(-1);
    EXPECT_EQ(clock.TickCount(), 0x7FFFFFFF);
}

} // namespace
