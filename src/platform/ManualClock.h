#pragma once

#include "platform/Services.h"

namespace Platform {

// A clock that moves only when told to, for tests. Advance moves all three readings together.
class ManualClock final : public IClock {
public:
    std::int32_t TickCount() const override { return tickCount; }
    std::int64_t UnixTimeSeconds() const override;
    double MonotonicSeconds() const override { return monotonicSeconds; }

    // Reduced to 31 bits, like the real tick count.
    void SetTickCount(std::int64_t milliseconds);
    void SetUnixTimeSeconds(std::int64_t seconds);
    void SetMonotonicSeconds(double seconds);
    // Moves every reading forward; the tick count wraps at 31 bits. Negative or non-finite
    // amounts are ignored (time never runs backwards).
    void Advance(double seconds);

private:
    std::int32_t tickCount = 0;
    double tickRemainderMs = 0.0;
    double unixTime = 1'700'000'000.0;
    double monotonicSeconds = 0.0;
};

} // namespace Platform
