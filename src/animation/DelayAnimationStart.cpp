#include "animation/DelayAnimationStart.h"

namespace Quorvel::Animation {

void DelayAnimationStart::Start() {
    StartRoutine(Run());
}

Engine::Routine DelayAnimationStart::Run() {
    if (!StateMachine) {
        StateMachine = GetComponent<Engine::Animator>();
    }
    co_await Engine::Seconds(Delay);
    // A state machine that has gone meanwhile is not triggered.
    if (Engine::Animator* animator = StateMachine.Get()) {
        animator->SetTrigger(TriggerName);
    }
}

} // namespace Quorvel::Animation
