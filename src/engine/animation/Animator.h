#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorController.h"
#include "engine/core/Behaviour.h"

namespace Engine {

// Runs an AnimatorController on its object: named booleans and triggers choose the transitions,
// the playing state's clip is sampled every frame, and its timeline events call the operation of
// that name on every behaviour of the object that registered it (a warning line when none did).
//
// Each Update: advance the state's time by the frame time (times the state's speed), fire the
// events passed, sample the tracks, then take at most one transition whose conditions hold (its
// triggers are used up). Entering a state restarts its clip at 0, samples it and calls the
// state's OnEnter hooks. A trigger waits until a transition uses it or ResetTrigger clears it.
//
// Hiding the animator's object (or disabling the animator) forgets the state it was in and its
// pending triggers: when it is shown again it starts over from the default state, as a popup that
// is reused should. Booleans keep their values; whoever shows it sets them as it wants.
class Animator final : public Behaviour {
public:
    void SetController(std::shared_ptr<const AnimatorController> value);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller; }

    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);

    // Jumps to a state now (hooks run); false when there is no such state.
    bool Play(std::string_view state);
    // Empty before the first frame or without a controller.
    const std::string& CurrentStateName() const;
    // Seconds into the current state.
    float StateTime() const { return stateTime; }

protected:
    void Update() override;
    void OnDisable() override;

private:
    void Enter(const AnimatorController::State& state);
    bool Holds(const AnimatorController::Transition& t, float normalized) const;
    void Take(const AnimatorController::Transition& t);
    void FireEvents(float from, float to, bool includeFrom);

    std::shared_ptr<const AnimatorController> controller;
    const AnimatorController::State* current = nullptr;
    float stateTime = 0.0f;
    bool justEntered = false;
    std::map<std::string, bool, std::less<>> bools;
    // Few at a time; kept with room for a few so that firing one allocates nothing.
    std::vector<std::string> triggers;
};

} // namespace Engine
