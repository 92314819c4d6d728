/*
 * Builds the graph that an Animator reads: states with their clips, and transitions whose
 * conditions are added by chained calls, each returning the transition it changed. Transitions
 * stay in the order they were added, and an Animator takes the first that holds. The first state
 * added is where it starts.
 */
#include "engine/animation/AnimatorController.h"

namespace Engine {

AnimatorController::Transition& AnimatorController::Transition::WhenTrue(std::string parameter) {
    Conditions.push_back({std::move(parameter), Condition::Kind::IfTrue});
    return *this;
}

AnimatorController::Transition& AnimatorController::Transition::WhenFalse(std::string parameter) {
    Conditions.push_back({std::move(parameter), Condition::Kind::IfFalse});
    return *this;
}

AnimatorController::Transition& AnimatorController::Transition::OnTrigger(std::string parameter) {
    Conditions.push_back({std::move(parameter), Condition::Kind::Trigger});
    return *this;
}

AnimatorController::Transition& AnimatorController::Transition::AfterExitTime(float normalized) {
    HasExitTime = true;
    ExitTime = normalized;
    return *this;
}

// The reference lasts until the next AddTransition on this state, which may move the vector;
// finish the chained calls first.
AnimatorController::Transition& AnimatorController::State::AddTransition(std::string to) {
    Transitions.push_back({});
    Transitions.back().To = std::move(to);
    return Transitions.back();
}

AnimatorController::State& AnimatorController::AddState(std::string name,
                                                        std::shared_ptr<const AnimationClip> clip) {
    auto state = std::make_unique<State>();
    state->Name = std::move(name);
    state->Clip = std::move(clip);
    // States are held by pointer, so a State& handed out earlier, or an animator's current state,
    // stays valid when the vector grows.
    states.push_back(std::move(state));
    return *states.back();
}

AnimatorController::Transition& AnimatorController::AddAnyStateTransition(std::string to) {
    anyState.push_back({});
    anyState.back().To = std::move(to);
    return anyState.back();
}

// Names are not checked for duplicates; the first state added under a name is the one found.
AnimatorController::State* AnimatorController::FindState(std::string_view name) {
    for (auto& s : states) {
        if (s->Name == name) {
            return s.get();
        }
    }
    return nullptr;
}

const AnimatorController::State* AnimatorController::FindState(std::string_view name) const {
    for (const auto& s : states) {
        if (s->Name == name) {
            return s.get();
        }
    }
    return nullptr;
}

} // namespace Engine
