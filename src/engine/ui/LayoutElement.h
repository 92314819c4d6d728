#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Sizes a rectangle asks of the layout group of its parent. A negative value means "not set"
// (a layout group on the same object, if any, answers instead; otherwise 0). The preferred size is
// never below the minimum.
class LayoutElement final : public Behaviour {
public:
    static constexpr float UNSET = -1.0f;

    float MinWidth() const { return min[0]; }
    float MinHeight() const { return min[1]; }
    float PreferredWidth() const { return preferred[0]; }
    float PreferredHeight() const { return preferred[1]; }
    float FlexibleWidth() const { return flexible[0]; }
    float FlexibleHeight() const { return flexible[1]; }
    float Min(Axis axis) const { return min[static_cast<int>(axis)]; }
    float Preferred(Axis axis) const { return preferred[static_cast<int>(axis)]; }
    float Flexible(Axis axis) const { return flexible[static_cast<int>(axis)]; }
    void SetMinWidth(float value) { Set(min[0], value); }
    void SetMinHeight(float value) { Set(min[1], value); }
    void SetPreferredWidth(float value) { Set(preferred[0], value); }
    void SetPreferredHeight(float value) { Set(preferred[1], value); }
    void SetFlexibleWidth(float value) { Set(flexible[0], value); }
    void SetFlexibleHeight(float value) { Set(flexible[1], value); }

    // The parent's group leaves this rectangle where it is and does not count it.
    bool IgnoreLayout() const { return ignoreLayout; }
    void SetIgnoreLayout(bool value);

protected:
    bool AffectsLayout() const override { return true; }

private:
    void Set(float& field, float value);

    float min[2] = {UNSET, UNSET};
    float preferred[2] = {UNSET, UNSET};
    float flexible[2] = {UNSET, UNSET};
    bool ignoreLayout = false;
};

} // namespace Engine
