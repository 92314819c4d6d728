/*
 * Appends the reset handler behind the state's existing enter hooks.
 */
#include "animation/ResetWinPopup.h"

void ResetWinPopup::AttachTo(Engine::AnimatorController::State& state) {
    state.OnEnter.push_back(&ResetWinPopup::OnStateEnter);
}
