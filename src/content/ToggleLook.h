#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Toggle.h"

namespace Content {

// Shows whether a toggle can be changed: its pictures are dimmed like a disabled button's, and a
// hint saying why is shown, while it is not interactable.
class ToggleLook final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Toggle> Target;
    std::vector<Engine::Ref<Engine::Graphic>> Dimmed;
    Engine::Ref<Engine::SceneObject> Hint;

protected:
    void Update() override;

private:
    int shown = -1; // -1 before the first look
};

} // namespace Content
