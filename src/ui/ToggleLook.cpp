/*
 * Polls the toggle each frame and repaints the pictures and the hint only when its state differs
 * from the one last shown.
 */
#include "ui/ToggleLook.h"

#include "engine/ui/Button.h"

namespace Quorvel::UI {

void ToggleLook::Update() {
    const Engine::Toggle* toggle = Target.Get();
    if (toggle == nullptr) {
        return;
    }
    const int interactable = toggle->Interactable() ? 1 : 0;
    // Locked gives 0 or 1, interactable 2 (off) or 3 (on); none equals the initial -1, so the
    // first look paints.
    const int state = interactable * 2 + (toggle->IsOn() ? 1 : 0);
    if (state == shown) {
        return;
    }
    shown = state;
    for (const Engine::Ref<Engine::Graphic>& ref : Dimmed) {
        if (Engine::Graphic* graphic = ref.Get()) {
            graphic->SetStateTint(interactable != 0 ? Engine::Color::White() : Engine::Button::DISABLED_TINT);
        }
    }
    if (Engine::Label* hint = Hint.Get()) {
        hint->SetText(interactable == 0 ? LockedHint : toggle->IsOn() ? OnHint : OffHint);
    }
}

} // namespace Quorvel::UI
