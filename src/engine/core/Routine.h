#pragma once

#include <coroutine>
#include <cstdint>
#include <utility>

namespace Engine {

class FrameClock;

// What a suspended routine waits for.
struct RoutineWait {
    enum class Kind { None, NextFrame, Seconds };
    Kind What = Kind::None;
    std::int64_t AfterFrame = 0; // resume in a later frame than this one
    double AtTime = 0.0;         // resume once the frame clock reaches this time
};

// A timed routine: a coroutine that returns Routine and waits with `co_await NextFrame()` or
// `co_await Seconds(0.1f)`. It does nothing until a behaviour starts it (Behaviour::StartRoutine),
// which runs it at once up to its first wait; the scene resumes it in the routine step of the frame
// in which its wait is over. It is stopped by StopRoutine, when its behaviour is destroyed, and
// when its object becomes inactive.
//
// A routine that is a member function captures `this`: it must not outlive its behaviour, which
// the owner rule above guarantees.
class Routine {
public:
    struct promise_type {
        RoutineWait Wait;
        const FrameClock* Clock = nullptr;

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        std::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // A throwing routine is logged and ends; the frame loop goes on.
        void unhandled_exception() noexcept;
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle handle) : handle(handle) {}
    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    // Hands the coroutine over to whoever runs it.
    Handle Release() { return std::exchange(handle, {}); }

private:
    Handle handle;
};

// `co_await NextFrame();` resumes in the next frame's routine step.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// `co_await Seconds(0.5f);` resumes in the first frame whose clock has advanced by at least that
// many seconds of frame time since the wait began (at least one frame later).
struct Seconds {
    explicit Seconds(float seconds) : Duration(seconds) {}
    float Duration;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle handle) const noexcept;
    void await_resume() const noexcept {}
};

// Names a started routine, for StopRoutine. Empty (false) when nothing was started.
struct RoutineHandle {
    std::uint64_t Id = 0;
    explicit operator bool() const { return Id != 0; }
    friend bool operator==(RoutineHandle, RoutineHandle) = default;
};

} // namespace Engine
