/*
 * Keeps one on/off flag and mirrors it in the checkmark's enabled state; SetIsOn stores and
 * repaints before it notifies, so listeners find the toggle already in its new state.
 */
#include "engine/ui/Toggle.h"

namespace Engine {

void Toggle::SetIsOn(bool value) {
    if (isOn == value) {
        return;
    }
    isOn = value;
    ApplyLook();
    onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    isOn = value;
    ApplyLook();
}

void Toggle::SetCheckmark(Ref<Graphic> graphic) {
    checkmark = graphic;
    ApplyLook();
}

void Toggle::ApplyLook() {
    if (Graphic* g = checkmark.Get()) {
        g->SetEnabled(isOn);
    }
}

void Toggle::OnPointerClick(const PointerEventData&) {
    if (interactable && IsActiveAndEnabled()) {
        SetIsOn(!isOn);
    }
}

} // namespace Engine
