/*
 * Compares the toggle's state with the last one shown in each update and touches the graphics and
 * the hint only when it differs. As shown starts at -1, the first look applies either state.
 */
#include "content/ToggleLook.h"

#include "engine/ui/Button.h"

namespace Content {

void ToggleLook::Update() {
    const Engine::Toggle* toggle = Target.Get();
    if (toggle == nullptr) {
        return;
    }
    const int interactable = toggle->Interactable() ? 1 : 0;
    if (interactable == shown) {
        return;
    }
    shown = interactable;
    for (const Engine::Ref<Engine::Graphic>& ref : Dimmed) {
        if (Engine::Graphic* graphic = ref.Get()) {
            graphic->SetStateTint(interactable != 0 ? Engine::Color::White() : Engine::Button::DISABLED_TINT);
        }
    }
    if (Engine::SceneObject* hint = Hint.Get()) {
        hint->SetActive(interactable == 0);
    }
}

} // namespace Content
