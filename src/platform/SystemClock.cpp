/*
 * Reads POSIX clocks through one helper and turns each timespec into the unit the caller wants; a
 * clock that cannot be read yields zero.
 */
#include "platform/SystemClock.h"

#include <ctime>

namespace Platform {
namespace {

bool readClock(clockid_t id, timespec& now) {
    return clock_gettime(id, &now) == 0;
}

} // namespace

std::int32_t SystemClock::TickCount() const {
    timespec now{};
    if (!readClock(CLOCK_BOOTTIME, now) && !readClock(CLOCK_MONOTONIC, now)) {
        return 0;
    }
    const auto ms =
        static_cast<std::uint64_t>(now.tv_sec) * 1000u + static_cast<std::uint64_t>(now.tv_nsec) / 1000000u;
    // Keeping the low 31 bits makes the result non-negative, so the count wraps to 0 after about
    // 24.8 days: 2147483647 ms is followed by 0.
    return static_cast<std::int32_t>(ms & 0x7FFFFFFFu);
}

std::int64_t SystemClock::UnixTimeSeconds() const {
    timespec now{};
    if (!readClock(CLOCK_REALTIME, now)) {
        return 0;
    }
    return static_cast<std::int64_t>(now.tv_sec);
}

double SystemClock::MonotonicSeconds() const {
    timespec now{};
    if (!readClock(CLOCK_MONOTONIC, now)) {
        return 0.0;
    }
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

} // namespace Platform
