#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"

namespace Quorvel::UI {

class AnimationSelectionUI;

// One win animation in the collection menu. A press on an unlocked animation selects it; a press
// on the selected one plays it as a preview above the menu.
class AnimationButton final : public Engine::Behaviour {
public:
    // --- set in the scene
    // Index of its animation in the celebration's template list.
    int AnimationIndex = 0;
    Engine::Ref<Engine::Button> Button;
    // Shown while the animation is locked.
    Engine::Ref<Engine::SceneObject> Locker;
    // Shown while this animation is the selected one.
    Engine::Ref<Engine::SceneObject> SelectedOutline;
    Engine::Ref<AnimationSelectionUI> ParentMenu;

    void OnAnimationButtonClicked();

    // The three looks: locked (lock shown, no outline, not pressable), unlocked (pressable, no
    // lock, outline as CheckIfSelected says), and the outline alone.
    void LockButton();
    void UnlockButton();
    void CheckIfSelected();
};

} // namespace Quorvel::UI
