#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace Engine {

class Animator;

// The states and transitions an Animator runs; shared by every animator that uses it.
class AnimatorController {
public:
    struct Condition {
        enum class Kind { IfTrue, IfFalse, Trigger };
        std::string Parameter;
        Kind What;
    };

    struct Transition {
        std::string To;
        std::vector<Condition> Conditions;
        // With an exit time the transition waits until the state has played that share of its
        // clip (1 = to the end); conditions must hold as well.
        bool HasExitTime = false;
        float ExitTime = 1.0f;

        Transition& WhenTrue(std::string parameter);
        Transition& WhenFalse(std::string parameter);
        Transition& OnTrigger(std::string parameter);
        Transition& AfterExitTime(float normalized = 1.0f);
    };

    struct State {
        std::string Name;
        std::shared_ptr<const AnimationClip> Clip;
        float Speed = 1.0f;
        std::vector<Transition> Transitions;
        // Called each time an animator enters the state, after the clip's first sample.
        std::vector<std::function<void(Animator&)>> OnEnter;

        Transition& AddTransition(std::string to);
    };

    // The first state added is the default state.
    State& AddState(std::string name, std::shared_ptr<const AnimationClip> clip = nullptr);
    // Transitions tried from whatever state is playing, after the state's own.
    Transition& AddAnyStateTransition(std::string to);

    State* FindState(std::string_view name);
    const State* FindState(std::string_view name) const;
    const std::vector<std::unique_ptr<State>>& States() const { return states; }
    const std::vector<Transition>& AnyStateTransitions() const { return anyState; }

private:
    std::vector<std::unique_ptr<State>> states;
    std::vector<Transition> anyState;
};

} // namespace Engine
