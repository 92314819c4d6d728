/*
 * Turns pointer positions, fractions and plain numbers into one stored value, and moves the fill
 * and handle anchors to match. Value changes funnel through Assign, which cleans the candidate,
 * drops it if nothing changed, then stores, repaints and notifies in that order, so listeners
 * already find the new value and look in place.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

float Slider::Clean(float candidate) const {
    // Clamping cannot repair NaN, so a NaN or infinite candidate becomes the minimum; this also
    // keeps the equality test in Assign meaningful.
    if (!std::isfinite(candidate)) {
        candidate = minValue;
    }
    candidate = std::clamp(candidate, minValue, maxValue);
    return wholeNumbers ? std::round(candidate) : candidate;
}

void Slider::Assign(float newValue, bool notify) {
    float cleaned = Clean(newValue);
    if (cleaned == value) {
        return;
    }
    value = cleaned;
    ApplyLook();
    if (notify) {
        onValueChanged.Invoke(value);
    }
}

void Slider::SetValue(float newValue) {
    Assign(newValue, true);
}

void Slider::SetValueWithoutNotify(float newValue) {
    Assign(newValue, false);
}

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return;
    }
    if (min > max) {
        std::swap(min, max);
    }
    minValue = min;
    maxValue = max;
    Assign(value, true);
    // Needed although Assign repaints too: Assign returns early when the value survives the new
    // range, yet its fraction can move, as 5 does from 0.5 in 0..10 to 0.25 in 0..20.
    ApplyLook();
}

void Slider::SetWholeNumbers(bool wanted) {
    wholeNumbers = wanted;
    Assign(value, true);
}

float Slider::NormalizedValue() const {
    return maxValue > minValue ? (value - minValue) / (maxValue - minValue) : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(minValue + (maxValue - minValue) * fraction);
}

void Slider::SetFillRect(Ref<RectTransform> rect) {
    fillRect = rect;
    ApplyLook();
}

void Slider::SetHandleRect(Ref<RectTransform> rect) {
    handleRect = rect;
    ApplyLook();
}

void Slider::ApplyLook() {
    float f = NormalizedValue();
    if (RectTransform* fill = fillRect.Get()) {
        fill->SetAnchors({0.0f, fill->AnchorMin().Y}, {f, fill->AnchorMax().Y});
    }
    if (RectTransform* handle = handleRect.Get()) {
        handle->SetAnchors({f, handle->AnchorMin().Y}, {f, handle->AnchorMax().Y});
    }
}

void Slider::FollowPointer(Vector2 screen) {
    if (!interactable || !IsActiveAndEnabled()) {
        return;
    }
    Vector2 local;
    if (!Transform().InverseTransformPoint(screen, local)) {
        return;
    }
    Rect area = Transform().LocalRect();
    if (area.Width <= 0.0f) {
        return;
    }
    // With XMin -100, width 200 and local X 50 the fraction is 0.75; a drag past either edge
    // sticks at 0 or 1.
    SetNormalizedValue(std::clamp((local.X - area.XMin()) / area.Width, 0.0f, 1.0f));
}

void Slider::OnPointerDown(const PointerEventData& event) {
    FollowPointer(event.Position);
}

void Slider::OnDrag(const PointerEventData& event) {
    FollowPointer(event.Position);
}

} // namespace Engine
