/*
 * Forwards clicks to listeners while interactable and keeps the target graphic's state tint in
 * step with that flag; a newly assigned graphic is tinted at once, a missing one is skipped.
 */
#include "engine/ui/Button.h"

namespace Engine {

void Button::SetInteractable(bool value) {
    if (interactable != value) {
        interactable = value;
        ApplyLook();
    }
}

void Button::SetTargetGraphic(Ref<Graphic> graphic) {
    targetGraphic = graphic;
    ApplyLook();
}

void Button::ApplyLook() {
    if (Graphic* g = targetGraphic.Get()) {
        g->SetStateTint(interactable ? Color::White() : DISABLED_TINT);
    }
}

void Button::OnPointerClick(const PointerEventData&) {
    if (interactable && IsActiveAndEnabled()) {
        onClick.Invoke();
    }
}

} // namespace Engine
