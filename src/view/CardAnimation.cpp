/*
 * Runs a timer from StartAnimation to EndAnimation and passes the elapsed share to the virtual
 * UpdateProgress on each step. Start begins the timing by itself if nobody has called
 * StartAnimation before.
 */
#include "view/CardAnimation.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "view/CardView.h"

namespace Quorvel::View {

View::CardView* CardAnimation::CardViewToMove() const {
    return cardViewToMove.Get();
}

void CardAnimation::SetCardViewToMove(View::CardView* view) {
    cardViewToMove = Engine::Ref<View::CardView>(view);
}

void CardAnimation::Awake() {
    SetCardViewToMove(GetComponent<View::CardView>());
}

void CardAnimation::Start() {
    StartAnimation();
}

void CardAnimation::StartAnimation() {
    if (!cardViewToMove) {
        SetCardViewToMove(GetComponent<View::CardView>());
    }
    if (AnimationState != CardAnimationState::InProgress) {
        AnimationState = CardAnimationState::InProgress;
        Progress = 0.0f;
        timeStarted = 0.0f;
    }
}

void CardAnimation::UpdateProgress(float progress) {
    Progress = progress;
}

void CardAnimation::EndAnimation() {
    AnimationState = CardAnimationState::Done;
    // The state is already Done when the callbacks run, and removal is requested only after them.
    OnAnimationEnd.Invoke();
    GetScene().Destroy(*this);
}

void CardAnimation::Update() {
    if (timeStarted <= -1.0f || AnimationState != CardAnimationState::InProgress) {
        return;
    }
    // Capped at Duration so that the last step reports exactly 1: 0.49 s plus 0.02 s becomes 0.5
    // s. A zero Duration reports 0 and ends in the same step.
    timeStarted = std::min(timeStarted + DeltaTime(), Duration);
    float progress = Duration == 0.0f ? 0.0f : std::clamp(timeStarted / Duration, 0.0f, 1.0f);
    UpdateProgress(progress);
    if (timeStarted >= Duration) {
        EndAnimation();
    }
}

} // namespace Quorvel::View
