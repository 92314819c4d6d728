#pragma once

#include "engine/core/Behaviour.h"

namespace Quorvel::Animation {

// The operations through which the celebration's content reports its beats, called by name from
// the timeline events of the state machine on the same object.
class AnimationEvents final : public Engine::Behaviour {
public:
    static constexpr float DEFAULT_DELAY = 0.5f;

    // Seconds before AnimEvent_AnimEnded_WithDelay reports the end (0 to 10).
    float Delay = DEFAULT_DELAY;

    // The background has run: the win animation comes next.
    void AnimEvent_BackgroundAnimEnd();
    // The win animation has ended (pending delayed reports are dropped: one end is reported).
    void AnimEvent_AnimEnded();
    // The win animation ends after Delay seconds.
    void AnimEvent_AnimEnded_WithDelay();

protected:
    // Registers the three operations.
    void Awake() override;
};

} // namespace Quorvel::Animation
