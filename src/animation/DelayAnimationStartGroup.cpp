/*
 * Triggers a group of animators one by one at changing intervals. A routine fills the working list
 * and waits out the first delay; after that Update adds up frame time, and when the interval is
 * over it works out the next interval and takes one animator off the list. The interval that finds
 * the list empty starts the closing routine, which waits and then tells the win animation manager.
 */
#include "animation/DelayAnimationStartGroup.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "manager/WinAnimationManager.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace Quorvel::Animation {

void DelayAnimationStartGroup::Start() {
    StartRoutine(Begin());
}

Engine::Routine DelayAnimationStartGroup::Begin() {
    animatorsToTrigger.insert(animatorsToTrigger.end(), GroupAnimator.begin(), GroupAnimator.end());
    co_await Engine::Seconds(FirstDelay);
    firstDelayHappened = true;
    // The first start comes at the next frame.
    currentDelay = BaseDelay;
    currentTime = BaseDelay;
}

void DelayAnimationStartGroup::Update() {
    if (!firstDelayHappened) {
        return;
    }
    if (!animatorsToTrigger.empty() || (EndAnimationAfterLast && !endStarted)) {
        // The delay counts frame steps: a window must not idle before the next start.
        GetScene().RequestNextFrame();
    }
    currentTime += DeltaTime();
    if (currentTime < currentDelay) {
        return;
    }
    // The interval moves before it is waited for even once, so with the default values the gaps
    // run 0.45, 0.4 and so on down to 0.1 seconds.
    ChangeDelay();
    if (Engine::Animator* next = SelectNextAnimator()) {
        next->SetTrigger(TriggerName);
    }
    currentTime = 0.0f;
}

void DelayAnimationStartGroup::ChangeDelay() {
    const float step = std::fabs(StepDelay);
    const float gap = FinalDelay - currentDelay;
    // Within one step of the goal the interval snaps to it and cannot swing around it. The sign of
    // StepDelay does not matter.
    if (std::fabs(gap) <= step) {
        currentDelay = FinalDelay;
    } else {
        currentDelay += gap > 0.0f ? step : -step;
    }
}

Engine::Animator* DelayAnimationStartGroup::SelectNextAnimator() {
    if (animatorsToTrigger.empty()) {
        // Reached a full interval after the last trigger, so WaitTimeAfterLast comes on top of
        // that interval.
        if (EndAnimationAfterLast && !endStarted) {
            endStarted = true;
            StartRoutine(EndAnimation(WaitTimeAfterLast));
        }
        return nullptr;
    }
    const int remaining = static_cast<int>(animatorsToTrigger.size());
    const int index = Randomize ? Platform::Services::Random().Range(0, remaining) : 0;
    Engine::Ref<Engine::Animator> chosen = animatorsToTrigger[static_cast<std::size_t>(index)];
    animatorsToTrigger.erase(animatorsToTrigger.begin() + index);
    return chosen.Get();
}

Engine::Routine DelayAnimationStartGroup::EndAnimation(float wait) {
    co_await Engine::Seconds(wait);
    Platform::Log::Info("DelayAnimationStartGroup.EndAnimation");
    if (Manager::WinAnimationManager* manager = Manager::WinAnimationManager::Instance()) {
        manager->OnAnimationEnded(Object());
    } else {
        Platform::Log::Warning("DelayAnimationStartGroup.EndAnimation - no win animation manager");
    }
}

} // namespace Quorvel::Animation
