#pragma once

#include "platform/Services.h"

namespace Platform {

// The machine's clocks: boot time for the tick count (so it counts while suspended, as a phone's
// does), the wall clock for Unix time, the monotonic clock for frame timing.
class SystemClock final : public IClock {
public:
    std::int32_t TickCount() const override;
    std::int64_t UnixTimeSeconds() const override;
    double MonotonicSeconds() const override;
};

} // namespace Platform
