/*
 * Keeps a list of named calls with due times on the frame clock and, in one pass per frame, makes
 * those that have come due through their owner's CallOperation. The called operations may add or
 * cancel entries in the middle of the pass, so while the ticking counter is raised cancelled
 * entries are only marked, and the pass removes them at its end. Sequence numbers tell older
 * entries from newer ones and break ties between equal due times.
 */
#include "engine/core/InvokeScheduler.h"

#include <algorithm>
#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/FrameClock.h"

namespace Engine {

namespace {
// A delay of k frame steps is due after k frames despite rounding in the summed time.
constexpr double TIME_TOLERANCE = 1e-7;
} // namespace

void InvokeScheduler::Add(Behaviour& owner, std::string_view name, double delay, double interval) {
    entries.push_back({&owner, std::string(name), clock.Time() + std::max(0.0, delay), interval,
                       nextSequence++, -1, false});
}

void InvokeScheduler::Cancel(const Behaviour& owner, std::string_view name) {
    for (Entry& e : entries) {
        if (e.Owner == &owner && e.Name == name) {
            e.Cancelled = true;
        }
    }
    // Erasing during a pass would shift the indices Tick works with; the mark is enough then.
    if (ticking == 0) {
        std::erase_if(entries, [](const Entry& e) { return e.Cancelled; });
    }
}

void InvokeScheduler::CancelAll(const Behaviour& owner) {
    for (Entry& e : entries) {
        if (e.Owner == &owner) {
            e.Cancelled = true;
        }
    }
    if (ticking == 0) {
        std::erase_if(entries, [](const Entry& e) { return e.Cancelled; });
    }
}

bool InvokeScheduler::IsPending(const Behaviour& owner, std::string_view name) const {
    return std::any_of(entries.begin(), entries.end(),
                       [&](const Entry& e) { return e.Owner == &owner && !e.Cancelled && e.Name == name; });
}

void InvokeScheduler::Tick() {
    if (entries.empty()) {
        return;
    }
    ++ticking;
    // Entries added by the operations called below get this number or a higher one and are passed
    // over, so a call that adds itself again with no delay cannot keep the loop going.
    const std::uint64_t firstLater = nextSequence;
    const double now = clock.Time() + TIME_TOLERANCE;
    const std::int64_t frame = clock.FrameCount();
    for (;;) {
        std::size_t best = entries.size();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const Entry& e = entries[i];
            if (e.Cancelled || e.Sequence >= firstLater || e.FiredFrame == frame || e.Due > now) {
                continue;
            }
            if (best == entries.size() || e.Due < entries[best].Due ||
                (e.Due == entries[best].Due && e.Sequence < entries[best].Sequence)) {
                best = i;
            }
        }
        if (best == entries.size()) {
            break;
        }
        Entry& e = entries[best];
        Behaviour* owner = e.Owner;
        // Copied, because the operation may add entries and make the vector move, which leaves e
        // dangling.
        std::string name = e.Name;
        if (e.Interval < 0.0) {
            e.Cancelled = true;
        } else {
            e.FiredFrame = frame;
            // Counted from the due time, not from now, so lateness does not add up: due at 1.0
            // with interval 0.1 and called at 1.03, it is next due at 1.1.
            e.Due += e.Interval;
        }
        owner->CallOperation(name);
    }
    --ticking;
    std::erase_if(entries, [](const Entry& e) { return e.Cancelled; });
}

double InvokeScheduler::EarliestDue() const {
    double earliest = -1.0;
    for (const Entry& e : entries) {
        if (!e.Cancelled && (earliest < 0.0 || e.Due < earliest)) {
            earliest = e.Due;
        }
    }
    return earliest;
}

} // namespace Engine
