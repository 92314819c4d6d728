#pragma once

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"

// A state hook of the celebration's state machines: whenever a hooked state is entered, the
// machine's boolean "play" goes back to false, so that the next "play" starts the animation again.
class ResetWinPopup {
public:
    static constexpr const char* PLAY = "play";

    // Hooks a state.
    static void AttachTo(Engine::AnimatorController::State& state);
    static void OnStateEnter(Engine::Animator& animator) { animator.SetBool(PLAY, false); }
};
