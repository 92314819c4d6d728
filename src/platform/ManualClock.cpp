/*
 * Keeps wall and monotonic time as fractional seconds, and the tick count as whole milliseconds
 * plus a carried fraction. Each setter overwrites one reading, while Advance adds the same span to
 * whatever they hold.
 */
#include "platform/ManualClock.h"

#include <cmath>

namespace Platform {
namespace {

constexpr std::int64_t TICK_MASK = 0x7FFFFFFF;

} // namespace

std::int64_t ManualClock::UnixTimeSeconds() const {
    // Rounds down also before the epoch: -0.5 gives -1, where a bare cast would give 0.
    return static_cast<std::int64_t>(std::floor(unixTime));
}

void ManualClock::SetTickCount(std::int64_t milliseconds) {
    tickCount = static_cast<std::int32_t>(milliseconds & TICK_MASK);
    tickRemainderMs = 0.0;
}

void ManualClock::SetUnixTimeSeconds(std::int64_t seconds) {
    unixTime = static_cast<double>(seconds);
}

void ManualClock::SetMonotonicSeconds(double seconds) {
    if (std::isfinite(seconds)) {
        monotonicSeconds = seconds;
    }
}

void ManualClock::Advance(double seconds) {
    if (!std::isfinite(seconds) || seconds <= 0.0) {
        return;
    }
    monotonicSeconds += seconds;
    unixTime += seconds;
    // Whole milliseconds go to the tick count; the rest is kept so that many small steps add up.
    const double totalMs = tickRemainderMs + seconds * 1000.0;
    const double wholeMs = std::floor(totalMs);
    tickRemainderMs = totalMs - wholeMs;
    // Reducing by the wrap period first keeps the cast in range for huge steps; a count of
    // 0x7FFFFFFF plus 1 ms becomes 0.
    const auto step = static_cast<std::int64_t>(std::fmod(wholeMs, static_cast<double>(TICK_MASK) + 1.0));
    tickCount = static_cast<std::int32_t>((static_cast<std::int64_t>(tickCount) + step) & TICK_MASK);
}

} // namespace Platform
