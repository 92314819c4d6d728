#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace Quorvel::Animation {

// Fires a trigger on one state machine a while after its object starts.
class DelayAnimationStart final : public Engine::Behaviour {
public:
    // The one on the same object when not set.
    Engine::Ref<Engine::Animator> StateMachine;
    // Seconds before the trigger (0 to 100); 0 fires at the first frame after start.
    float Delay = 0.0f;
    std::string TriggerName = "Start";

protected:
    void Start() override;

private:
    Engine::Routine Run();
};

} // namespace Quorvel::Animation
