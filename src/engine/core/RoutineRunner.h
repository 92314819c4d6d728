#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Routine.h"

namespace Engine {

class Behaviour;
class FrameClock;

// The scene's running routines, resumed once per frame in the routine step, in the order they
// were started. Each belongs to a behaviour and dies with it.
class RoutineRunner {
public:
    explicit RoutineRunner(const FrameClock& clock) : clock(clock) {}
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // Runs the routine at once up to its first wait; an empty handle when it finished right away.
    RoutineHandle Start(Behaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const Behaviour& owner);
    bool IsRunning(RoutineHandle handle) const;

    // Resumes every routine whose wait is over; routines started meanwhile wait for later frames.
    void Tick();

    bool Empty() const { return entries.empty(); }
    // True when some routine waits for the next frame (the loop must not idle).
    bool WantsNextFrame() const;
    // Earliest clock time a timed wait ends, or a negative value when none waits on time.
    double EarliestWake() const;

private:
    struct Entry {
        Behaviour* Owner;
        Routine::Handle Coroutine;
        std::uint64_t Id;
        bool Running;
        bool Stopped;
    };
    void Finish(std::size_t index);
    std::size_t IndexOf(std::uint64_t id) const;
    void Compact();

    const FrameClock& clock;
    std::vector<Entry> entries;
    std::uint64_t nextId = 1;
    int ticking = 0;
};

} // namespace Engine
