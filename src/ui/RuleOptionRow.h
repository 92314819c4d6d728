#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "model/RuleSetModel.h"

namespace Quorvel::UI {

// The rule of the next deal as a row of the options: a tap moves to the next rule, stored in the
// profile at once; the game in play keeps the rule it was dealt with.
class RuleOptionRow final : public Engine::Behaviour {
public:
    // The rules in the order a tap goes through them, the default first.
    static constexpr Quorvel::Model::RuleSetType ORDER[] = {Quorvel::Model::RuleSetType::Classic3Draw,
                                                            Quorvel::Model::RuleSetType::ClassicDrawOne,
                                                            Quorvel::Model::RuleSetType::DrawThree};
    // What the row shows for a rule.
    static const char* NameOf(Quorvel::Model::RuleSetType rule);
    static Quorvel::Model::RuleSetType After(Quorvel::Model::RuleSetType rule);

    // --- set in the scene
    Engine::Ref<Engine::Button> Target;
    Engine::Ref<Engine::Label> Value;

protected:
    // The menu opened: the stored rule is shown and taps are followed.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnClicked();
    void show();

    Engine::ListenerId listener;
};

} // namespace Quorvel::UI
