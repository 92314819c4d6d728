/*
 * Plays one state of a controller at a time on the component's object. Update advances the state's
 * time, fires the clip events in the stretch just passed, samples the clip and then tests
 * transitions with Holds, handing the first that holds to Take, which ends in Enter as Play does.
 * Event operations and enter hooks can call back into the animator, so Update and Enter compare
 * the current state with the one they started from before going on.
 */
#include "engine/animation/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "platform/Log.h"

namespace Engine {

namespace {
const std::string NO_STATE;
}

// The current state points into the old controller's states, so it is dropped here and the next
// Update enters the new controller's first state; booleans and pending triggers stay.
void Animator::SetController(std::shared_ptr<const AnimatorController> value) {
    controller = std::move(value);
    triggers.reserve(4);
    current = nullptr;
    stateTime = 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    auto found = bools.find(name);
    if (found == bools.end()) {
        bools.emplace(std::string(name), value);
    } else {
        found->second = value;
    }
}

bool Animator::GetBool(std::string_view name) const {
    auto found = bools.find(name);
    return found != bools.end() && found->second;
}

void Animator::SetTrigger(std::string_view name) {
    if (std::find(triggers.begin(), triggers.end(), name) == triggers.end()) {
        triggers.emplace_back(name);
    }
}

void Animator::ResetTrigger(std::string_view name) {
    auto found = std::find(triggers.begin(), triggers.end(), name);
    if (found != triggers.end()) {
        triggers.erase(found);
    }
}

bool Animator::Play(std::string_view state) {
    if (!controller) {
        return false;
    }
    const AnimatorController::State* target = controller->FindState(state);
    if (target == nullptr) {
        Platform::Log::Warning("Engine.Animator.Play - no state of that name : " + std::string(state));
        return false;
    }
    Enter(*target);
    return true;
}

const std::string& Animator::CurrentStateName() const {
    return current != nullptr ? current->Name : NO_STATE;
}

void Animator::Enter(const AnimatorController::State& state) {
    current = &state;
    stateTime = 0.0f;
    justEntered = true;
    if (state.Clip) {
        state.Clip->Sample(0.0f);
    }
    for (const auto& hook : state.OnEnter) {
        // A hook that calls Play has run the other state's whole Enter before it returns, so the
        // hooks left here would act on a state no longer playing.
        if (current != &state) {
            break; // a hook moved on to another state
        }
        if (hook) {
            hook(*this);
        }
    }
}

void Animator::FireEvents(float from, float to, bool includeFrom) {
    const AnimationClip& clip = *current->Clip;
    for (const AnimationClip::Event& e : clip.Events) {
        // The stretch leaves out its start so that back-to-back frames fire an event once: with
        // 0.1 to 0.2 and then 0.2 to 0.3, one at 0.2 fires in the first only. includeFrom lets an
        // event at 0 fire on a state's first frame.
        bool passed = (includeFrom ? e.Time >= from : e.Time > from) && e.Time <= to;
        if (!passed) {
            continue;
        }
        bool handled = false;
        SceneObject& object = Object();
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Behaviour* b = object.ComponentAt(i).AsBehaviour();
            if (b != nullptr && b->HasOperation(e.Operation)) {
                b->CallOperation(e.Operation);
                handled = true;
            }
        }
        if (!handled) {
            Platform::Log::Warning("Engine.Animator - no behaviour of " + object.Name() +
                                   " has the operation : " + e.Operation);
        }
    }
}

bool Animator::Holds(const AnimatorController::Transition& t, float normalized) const {
    if (t.HasExitTime && normalized < t.ExitTime) {
        return false;
    }
    for (const auto& c : t.Conditions) {
        switch (c.What) {
        case AnimatorController::Condition::Kind::IfTrue:
            if (!GetBool(c.Parameter)) {
                return false;
            }
            break;
        case AnimatorController::Condition::Kind::IfFalse:
            if (GetBool(c.Parameter)) {
                return false;
            }
            break;
        case AnimatorController::Condition::Kind::Trigger:
            if (std::find(triggers.begin(), triggers.end(), c.Parameter) == triggers.end()) {
                return false;
            }
            break;
        }
    }
    return true;
}

void Animator::Take(const AnimatorController::Transition& t) {
    const AnimatorController::State* target = controller->FindState(t.To);
    if (target == nullptr) {
        Platform::Log::Warning("Engine.Animator - a transition leads to no state : " + t.To);
        return;
    }
    // Triggers are used up before Enter, so one that a hook of the new state sets stays pending
    // for the next Update.
    for (const auto& c : t.Conditions) {
        if (c.What == AnimatorController::Condition::Kind::Trigger) {
            ResetTrigger(c.Parameter);
        }
    }
    Enter(*target);
}

void Animator::OnDisable() {
    current = nullptr;
    stateTime = 0.0f;
    justEntered = false;
    triggers.clear();
}

void Animator::Update() {
    if (!controller || controller->States().empty()) {
        return;
    }
    if (current == nullptr) {
        Enter(*controller->States().front());
    }
    const AnimatorController::State* state = current;
    float from = stateTime;
    stateTime += DeltaTime() * state->Speed;
    float duration = state->Clip ? state->Clip->Duration() : 0.0f;
    // Read and cleared before events fire: an operation that calls Play sets the flag again for
    // its new state, and clearing it later would lose that.
    bool first = justEntered;
    justEntered = false;
    if (state->Clip) {
        // A wrap is fired in two parts: with a duration of 1.0, a step from 0.9 to 1.2 fires after
        // 0.9 up to 1.0, then 0 up to 0.2 with 0 included.
        if (state->Clip->Loop && duration > 0.0f && stateTime > duration) {
            FireEvents(from, duration, first);
            stateTime = std::fmod(stateTime, duration);
            if (current == state) {
                FireEvents(0.0f, stateTime, true);
            }
        } else {
            FireEvents(from, stateTime, first);
        }
        if (current != state) {
            return; // an event changed the state
        }
        state->Clip->Sample(state->Clip->Loop ? stateTime : std::min(stateTime, duration));
    }
    // Without a clip, or with one of no length, the state counts as fully played, so an exit time
    // of 1 holds at once.
    float normalized = duration > 0.0f ? stateTime / duration : 1.0f;
    for (const auto& t : state->Transitions) {
        if (Holds(t, normalized)) {
            Take(t);
            return;
        }
    }
    for (const auto& t : controller->AnyStateTransitions()) {
        // Skipping the playing state keeps a transition that rests on a boolean from re-entering
        // its own target every frame.
        if (t.To != state->Name && Holds(t, normalized)) {
            Take(t);
            return;
        }
    }
}

} // namespace Engine
