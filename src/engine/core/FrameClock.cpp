/*
 * Keeps the frame time, taken either from a fixed step or from the capped difference between two
 * readings of the monotonic clock.
 */
#include "engine/core/FrameClock.h"

#include <algorithm>

#include "platform/Services.h"

namespace Engine {

void FrameClock::SetFixedStep(double seconds) {
    fixedStep = seconds > 0.0 ? seconds : 0.0;
}

void FrameClock::UseRealTime() {
    fixedStep = 0.0;
    lastReal = -1.0;
}

void FrameClock::Advance() {
    if (fixedStep > 0.0) {
        delta = fixedStep;
    } else {
        double now = Platform::Services::Clock().MonotonicSeconds();
        // A negative lastReal means no reading yet, giving a first step of 0; at the default cap,
        // a 3 second stall counts as 0.1.
        delta = lastReal < 0.0 ? 0.0 : std::clamp(now - lastReal, 0.0, maximumDelta);
        lastReal = now;
    }
    time += delta;
    ++frameCount;
}

void FrameClock::SkipIdleTime() {
    if (fixedStep > 0.0 || lastReal < 0.0) {
        return;
    }
    double now = Platform::Services::Clock().MonotonicSeconds();
    time += std::max(0.0, now - lastReal);
    // Moving lastReal on keeps the slept time, already added to time above, out of the next delta.
    lastReal = now;
}

} // namespace Engine
