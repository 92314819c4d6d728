#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// A horizontal slider from MinValue (left) to MaxValue (right) across its own rectangle. Pressing
// or dragging on it while interactable sets the value under the pointer. Values are clamped to the
// range (and rounded with WholeNumbers); each change through SetValue or the pointer calls the
// change listeners, SetValueWithoutNotify calls nobody. FillRect's right anchor and HandleRect's
// anchors follow the value.
class Slider final : public Behaviour, public IPointerDownHandler, public IDragHandler {
public:
    float Value() const { return value; }
    void SetValue(float newValue);
    void SetValueWithoutNotify(float newValue);
    float MinValue() const { return minValue; }
    float MaxValue() const { return maxValue; }
    // A reversed range is swapped; the value is clamped into the new range (with notification).
    void SetRange(float min, float max);
    bool WholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);
    // The value as a fraction of the range, 0 when the range is empty.
    float NormalizedValue() const;
    void SetNormalizedValue(float fraction);
    bool Interactable() const { return interactable; }
    void SetInteractable(bool value) { interactable = value; }
    Signal<float>& OnValueChanged() { return onValueChanged; }

    void SetFillRect(Ref<RectTransform> rect);
    void SetHandleRect(Ref<RectTransform> rect);

    void OnPointerDown(const PointerEventData& event) override;
    void OnDrag(const PointerEventData& event) override;

private:
    float Clean(float candidate) const;
    void Assign(float newValue, bool notify);
    void FollowPointer(Vector2 screen);
    void ApplyLook();

    float value = 0.0f;
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    bool interactable = true;
    Signal<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
};

} // namespace Engine
