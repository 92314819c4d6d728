/*
 * Owns the coroutine handles of started routines and resumes each one when the wait stored in its
 * promise is over. A routine may start or stop others, or itself, while it runs, so a raised
 * ticking counter holds back Compact to keep indices stable, and Running and Stopped put off the
 * destruction of a routine that is executing. A finished entry keeps its place with an empty
 * handle until it is compacted away.
 */
#include "engine/core/RoutineRunner.h"

#include <algorithm>

#include "engine/core/FrameClock.h"

namespace Engine {

namespace {
constexpr std::size_t NOT_FOUND = static_cast<std::size_t>(-1);
// Lets a wait of exactly k frame steps end after k frames despite rounding in the summed time.
constexpr double TIME_TOLERANCE = 1e-7;
} // namespace

RoutineRunner::~RoutineRunner() {
    for (Entry& e : entries) {
        if (e.Coroutine) {
            e.Coroutine.destroy();
        }
    }
}

RoutineHandle RoutineRunner::Start(Behaviour& owner, Routine routine) {
    Routine::Handle coroutine = routine.Release();
    if (!coroutine) {
        return {};
    }
    std::uint64_t id = nextId++;
    coroutine.promise().Clock = &clock;
    entries.push_back({&owner, coroutine, id, true, false});
    ++ticking; // no erasing while the routine runs: indices must stay valid
    coroutine.resume();
    --ticking;
    // Looked up by id, since the routine may have started others and made the vector move.
    std::size_t index = IndexOf(id);
    if (index == NOT_FOUND) {
        return {};
    }
    entries[index].Running = false;
    // A routine that stopped itself before its first wait is destroyed here, now that it is
    // suspended.
    if (entries[index].Coroutine.done() || entries[index].Stopped) {
        Finish(index);
        if (ticking == 0) {
            Compact();
        }
        return {};
    }
    if (ticking == 0) {
        Compact();
    }
    return {id};
}

void RoutineRunner::Finish(std::size_t index) {
    Entry& e = entries[index];
    if (e.Coroutine) {
        Routine::Handle coroutine = e.Coroutine;
        // Cleared before destroy, so that a destructor in the coroutine frame that stops this
        // routine again cannot destroy the frame twice.
        e.Coroutine = {};
        coroutine.destroy();
    }
    e.Stopped = true;
}

std::size_t RoutineRunner::IndexOf(std::uint64_t id) const {
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Id == id) {
            return i;
        }
    }
    return NOT_FOUND;
}

void RoutineRunner::Compact() {
    std::erase_if(entries, [](const Entry& e) { return !e.Coroutine; });
}

void RoutineRunner::Stop(RoutineHandle handle) {
    std::size_t index = IndexOf(handle.Id);
    if (index == NOT_FOUND) {
        return;
    }
    // Destroying a coroutine that is not suspended is undefined behaviour, so Start or Tick
    // finishes it after its resume returns.
    if (entries[index].Running) {
        entries[index].Stopped = true; // destroyed once it suspends
        return;
    }
    Finish(index);
    if (ticking == 0) {
        Compact();
    }
}

void RoutineRunner::StopAll(const Behaviour& owner) {
    bool any = false;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].Owner != &owner || !entries[i].Coroutine) {
            continue;
        }
        any = true;
        if (entries[i].Running) {
            entries[i].Stopped = true;
        } else {
            Finish(i);
        }
    }
    if (any && ticking == 0) {
        Compact();
    }
}

bool RoutineRunner::IsRunning(RoutineHandle handle) const {
    std::size_t index = IndexOf(handle.Id);
    // A routine told to stop counts as ended even while its last stretch still runs.
    return index != NOT_FOUND && entries[index].Coroutine && !entries[index].Stopped;
}

void RoutineRunner::Tick() {
    if (entries.empty()) {
        return;
    }
    ++ticking;
    // Fixed before the loop: routines started during the pass land behind this count and are left
    // for a later frame.
    const std::size_t count = entries.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (!entries[i].Coroutine || entries[i].Stopped) {
            continue;
        }
        const RoutineWait& wait = entries[i].Coroutine.promise().Wait;
        // A wait begun in frame 10 has AfterFrame 10 and passes this test from frame 11 on.
        if (clock.FrameCount() <= wait.AfterFrame) {
            continue;
        }
        if (wait.What == RoutineWait::Kind::Seconds && clock.Time() + TIME_TOLERANCE < wait.AtTime) {
            continue;
        }
        entries[i].Running = true;
        // The entry is indexed afresh after this call, because a routine that starts another may
        // make the vector move.
        entries[i].Coroutine.resume();
        entries[i].Running = false;
        if (entries[i].Coroutine.done() || entries[i].Stopped) {
            Finish(i);
        }
    }
    --ticking;
    if (ticking == 0) {
        Compact();
    }
}

bool RoutineRunner::WantsNextFrame() const {
    return std::any_of(entries.begin(), entries.end(), [](const Entry& e) {
        // Anything but a timed wait counts, Kind::None included.
        return e.Coroutine && !e.Stopped && e.Coroutine.promise().Wait.What != RoutineWait::Kind::Seconds;
    });
}

double RoutineRunner::EarliestWake() const {
    double earliest = -1.0;
    for (const Entry& e : entries) {
        if (e.Coroutine && !e.Stopped && e.Coroutine.promise().Wait.What == RoutineWait::Kind::Seconds) {
            double at = e.Coroutine.promise().Wait.AtTime;
            if (earliest < 0.0 || at < earliest) {
                earliest = at;
            }
        }
    }
    return earliest;
}

} // namespace Engine
