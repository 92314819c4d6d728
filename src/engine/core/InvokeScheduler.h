#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class Behaviour;
class FrameClock;

// Delayed and repeated calls of named operations (Behaviour::Invoke, InvokeRepeating), run in the
// frame step after the routines, in order of due time.
class InvokeScheduler {
public:
    explicit InvokeScheduler(const FrameClock& clock) : clock(clock) {}

    // interval < 0: once.
    void Add(Behaviour& owner, std::string_view name, double delay, double interval);
    void Cancel(const Behaviour& owner, std::string_view name);
    void CancelAll(const Behaviour& owner);
    bool IsPending(const Behaviour& owner, std::string_view name) const;

    // Calls every operation that is due; calls added meanwhile wait for a later frame, and a
    // repeated call runs at most once per frame.
    void Tick();

    bool Empty() const { return entries.empty(); }
    // Earliest due time, or a negative value when nothing is pending.
    double EarliestDue() const;

private:
    struct Entry {
        Behaviour* Owner;
        std::string Name;
        double Due;
        double Interval;
        std::uint64_t Sequence;
        std::int64_t FiredFrame;
        bool Cancelled;
    };

    const FrameClock& clock;
    std::vector<Entry> entries;
    std::uint64_t nextSequence = 1;
    int ticking = 0;
};

} // namespace Engine
