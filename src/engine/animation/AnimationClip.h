#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/animation/AnimationCurve.h"

namespace Engine {

// A timed animation: property tracks (a curve and the setter it drives) and timeline events that
// call a named operation on the animated object's behaviours when the clip passes their time.
// Tracks are closures made by the scene builder; they should hold Refs to what they drive.
class AnimationClip {
public:
    struct Track {
        AnimationCurve Curve;
        std::function<void(float)> Apply;
    };
    struct Event {
        float Time;
        std::string Operation;
    };

    std::string Name;
    // Seconds; 0 means the clip lasts as long as its latest key or event.
    float Length = 0.0f;
    bool Loop = false;
    std::vector<Track> Tracks;
    std::vector<Event> Events;

    AnimationClip& AddTrack(AnimationCurve curve, std::function<void(float)> apply);
    AnimationClip& AddEvent(float time, std::string operation);

    // The clip's length as used for playing: Length, or the latest key or event time.
    float Duration() const;
    // Applies every track at `time` (seconds into the clip).
    void Sample(float time) const;
};

} // namespace Engine
