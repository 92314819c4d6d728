/*
 * Passes named timeline events on to the win animation manager. Awake binds each name to its
 * method; the background's end starts the animation, and the animation's end is reported together
 * with this component's object. Without a manager, either report only logs a warning.
 */
#include "animation/AnimationEvents.h"

#include "manager/WinAnimationManager.h"
#include "platform/Log.h"

namespace Quorvel::Animation {

namespace {
// Registration, the delayed call and its cancellation must use the same name, or a pending report
// would not be found.
constexpr const char* ENDED = "AnimEvent_AnimEnded";
}

void AnimationEvents::Awake() {
    RegisterOperation("AnimEvent_BackgroundAnimEnd", [this] { AnimEvent_BackgroundAnimEnd(); });
    RegisterOperation(ENDED, [this] { AnimEvent_AnimEnded(); });
    RegisterOperation("AnimEvent_AnimEnded_WithDelay", [this] { AnimEvent_AnimEnded_WithDelay(); });
}

void AnimationEvents::AnimEvent_BackgroundAnimEnd() {
    if (Manager::WinAnimationManager* manager = Manager::WinAnimationManager::Instance()) {
        manager->ShowAnimation();
    } else {
        Platform::Log::Warning("AnimationEvents.AnimEvent_BackgroundAnimEnd - no win animation manager");
    }
}

void AnimationEvents::AnimEvent_AnimEnded() {
    CancelInvoke(ENDED);
    if (Manager::WinAnimationManager* manager = Manager::WinAnimationManager::Instance()) {
        manager->OnAnimationEnded(Object());
    } else {
        Platform::Log::Warning("AnimationEvents.AnimEvent_AnimEnded - no win animation manager");
    }
}

void AnimationEvents::AnimEvent_AnimEnded_WithDelay() {
    Invoke(ENDED, Delay);
}

} // namespace Quorvel::Animation
