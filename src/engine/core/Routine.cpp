/*
 * Links coroutines to the frame clock: the two awaiters write into the promise what the routine
 * waits for, and whoever resumes it reads the wait there. A Routine owns its coroutine frame and
 * destroys it unless Release has handed it over.
 */
#include "engine/core/Routine.h"

#include <exception>
#include <string>

#include "engine/core/FrameClock.h"
#include "platform/Log.h"

namespace Engine {

void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown";
    try {
        // Rethrown only to learn its type; after this function the coroutine goes to its final
        // suspend and reads as done.
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    Platform::Log::Error("Engine.Routine - a routine threw and was ended : " + what);
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle) {
            handle.destroy();
        }
        handle = std::exchange(other.handle, {});
    }
    return *this;
}

Routine::~Routine() {
    if (handle) {
        handle.destroy();
    }
}

void NextFrame::await_suspend(Routine::Handle handle) const noexcept {
    RoutineWait& wait = handle.promise().Wait;
    wait.What = RoutineWait::Kind::NextFrame;
    wait.AfterFrame = handle.promise().Clock != nullptr ? handle.promise().Clock->FrameCount() : 0;
}

void Seconds::await_suspend(Routine::Handle handle) const noexcept {
    RoutineWait& wait = handle.promise().Wait;
    const FrameClock* clock = handle.promise().Clock;
    wait.What = RoutineWait::Kind::Seconds;
    wait.AfterFrame = clock != nullptr ? clock->FrameCount() : 0;
    // Begun at 2.0, a wait of 0.5 ends at 2.5; AfterFrame keeps even Seconds(0) from resuming in
    // the same frame.
    wait.AtTime = (clock != nullptr ? clock->Time() : 0.0) + static_cast<double>(Duration);
}

} // namespace Engine
