#pragma once

#include <cstdint>

namespace Engine {

// The frame time. By default real time from the platform clock, each frame's step capped so that
// a stall (a breakpoint, a dragged window) does not throw animations far ahead; tests and the
// headless backend use a fixed step instead.
class FrameClock {
public:
    static constexpr double DEFAULT_MAXIMUM_DELTA = 0.1;

    // Every frame advances by exactly `seconds` (> 0), whatever the wall clock says.
    void SetFixedStep(double seconds);
    // Back to real time (the next frame measures from now).
    void UseRealTime();
    bool IsFixedStep() const { return fixedStep > 0.0; }
    double FixedStep() const { return fixedStep; }
    void SetMaximumDeltaTime(double seconds) { maximumDelta = seconds; }
    double MaximumDeltaTime() const { return maximumDelta; }

    // Seconds the current frame covers (0 for the first frame in real time).
    float DeltaTime() const { return static_cast<float>(delta); }
    // Sum of all frame steps so far: the time that routines and delayed calls are measured in.
    double Time() const { return time; }
    // Number of the current frame, 1 for the first; 0 before any frame ran.
    std::int64_t FrameCount() const { return frameCount; }

    // Called by the scene at the start of each frame.
    void Advance();
    // Called by the host after it slept with nothing to do: the time slept counts in full for
    // routines and delayed calls, but the next frame's step stays short. No effect on a fixed step.
    void SkipIdleTime();

private:
    double fixedStep = 0.0;
    double maximumDelta = DEFAULT_MAXIMUM_DELTA;
    double lastReal = -1.0;
    double delta = 0.0;
    double time = 0.0;
    std::int64_t frameCount = 0;
};

} // namespace Engine
