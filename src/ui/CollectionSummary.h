#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"

namespace Quorvel::UI {
class AnimationSelectionUI;
}

namespace Quorvel::UI {

// The collection menu's line under its title: how many win animations are unlocked, and how to
// unlock the next one.
class CollectionSummary final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Label> Target;
    Engine::Ref<Quorvel::UI::AnimationSelectionUI> Menu;

    static std::string Text(int unlocked, int count);

protected:
    void Update() override;
};

} // namespace Quorvel::UI
