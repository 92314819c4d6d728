#pragma once

#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Quorvel::Animation {

// Fires a trigger on a group of state machines one after another, faster and faster: after
// FirstDelay, then at intervals that start at BaseDelay less one step and move by StepDelay toward
// FinalDelay. After the last one it ends the win animation (once), WaitTimeAfterLast later.
class DelayAnimationStartGroup final : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<Engine::Animator>> GroupAnimator;
    std::string TriggerName = "Start";
    // In random order (from the shared source); false: in list order.
    bool Randomize = true;
    bool EndAnimationAfterLast = true;
    float WaitTimeAfterLast = 0.5f;
    float FirstDelay = 1.0f;
    float BaseDelay = 0.5f;
    float FinalDelay = 0.1f;
    float StepDelay = 0.05f;

protected:
    void Start() override;
    // Counts the interval and fires the next trigger when it is over.
    void Update() override;

private:
    Engine::Routine Begin();
    Engine::Routine EndAnimation(float wait);
    Engine::Animator* SelectNextAnimator();
    void ChangeDelay();

    float currentDelay = 0.0f;
    float currentTime = 0.0f;
    bool firstDelayHappened = false;
    std::vector<Engine::Ref<Engine::Animator>> animatorsToTrigger;
    // The end routine is started once, however many steps find the group done.
    bool endStarted = false;
};

} // namespace Quorvel::Animation
