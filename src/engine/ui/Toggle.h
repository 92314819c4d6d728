#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// An on/off switch. A click while interactable flips it. Every change of the value through SetIsOn
// or a click calls the change listeners with the new value; SetIsOnWithoutNotify calls nobody. The
// Checkmark graphic, if set, is shown exactly while the toggle is on.
class Toggle final : public Behaviour, public IPointerClickHandler {
public:
    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void SetIsOnWithoutNotify(bool value);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    Signal<bool>& OnValueChanged() { return onValueChanged; }

    Ref<Graphic> Checkmark() const { return checkmark; }
    void SetCheckmark(Ref<Graphic> graphic);

    void OnPointerClick(const PointerEventData& event) override;

private:
    void ApplyLook();

    bool isOn = false;
    bool interactable = true;
    Signal<bool> onValueChanged;
    Ref<Graphic> checkmark;
};

} // namespace Engine
