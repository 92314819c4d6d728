#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// Calls its click listeners when clicked while interactable (and active and enabled). Put it on an
// object with a graphic that is a raycast target, or on an ancestor of one. While not interactable
// it still catches the pointer, and its TargetGraphic, if set, is dimmed by DISABLED_TINT.
class Button final : public Behaviour, public IPointerClickHandler {
public:
    static constexpr Color DISABLED_TINT{0.78f, 0.78f, 0.78f, 0.5f};

    bool Interactable() const { return interactable; }
    void SetInteractable(bool value);
    Signal<>& OnClick() { return onClick; }

    Ref<Graphic> TargetGraphic() const { return targetGraphic; }
    void SetTargetGraphic(Ref<Graphic> graphic);

    void OnPointerClick(const PointerEventData& event) override;

private:
    void ApplyLook();

    bool interactable = true;
    Signal<> onClick;
    Ref<Graphic> targetGraphic;
};

} // namespace Engine
