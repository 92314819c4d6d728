#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"
#include "engine/ui/Toggle.h"

namespace Quorvel::UI {

// Shows whether a toggle can be changed: while it is not interactable its pictures are dimmed like
// a disabled button's and the hint says why; otherwise the hint says what its state means.
class ToggleLook final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Toggle> Target;
    std::vector<Engine::Ref<Engine::Graphic>> Dimmed;
    Engine::Ref<Engine::Label> Hint;
    std::string LockedHint;
    std::string OnHint;
    std::string OffHint;

protected:
    void Update() override;

private:
    int shown = -1; // interactable * 2 + on; -1 before the first look
};

} // namespace Quorvel::UI
