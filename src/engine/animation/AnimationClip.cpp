/*
 * Builds clips through chained calls and applies their tracks at a given time; Sample doesn't
 * touch the events.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>

namespace Engine {

AnimationClip& AnimationClip::AddTrack(AnimationCurve curve, std::function<void(float)> apply) {
    Tracks.push_back({std::move(curve), std::move(apply)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string operation) {
    Events.push_back({time, std::move(operation)});
    return *this;
}

float AnimationClip::Duration() const {
    // A set Length wins even over later keys: 1 with a key at 2 gives 1.
    if (Length > 0.0f) {
        return Length;
    }
    float latest = 0.0f;
    for (const Track& t : Tracks) {
        if (!t.Curve.Keys().empty()) {
            // The last key is the latest because the curve's constructor sorts by time.
            latest = std::max(latest, t.Curve.Keys().back().Time);
        }
    }
    for (const Event& e : Events) {
        latest = std::max(latest, e.Time);
    }
    return latest;
}

void AnimationClip::Sample(float time) const {
    for (const Track& t : Tracks) {
        if (t.Apply) {
            t.Apply(t.Curve.Evaluate(time));
        }
    }
}

} // namespace Engine
