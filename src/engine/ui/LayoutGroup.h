#pragma once

#include "engine/core/Behaviour.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace Engine {

// Inner margins of a layout group, in canvas units.
struct Padding {
    float Left = 0.0f;
    float Right = 0.0f;
    float Top = 0.0f;
    float Bottom = 0.0f;
    friend bool operator==(const Padding&, const Padding&) = default;
};

// Lays out the active children of its rectangle in a row (horizontal) or a column (vertical, from
// the top), in sibling order, Spacing apart (negative spacing overlaps them). Children are placed
// by their top-left corner: the group takes over their anchors (top left) and, on each axis it
// controls, their size (the child's preferred size, plus a share of the surplus when the child or
// ForceExpand makes it flexible; shrinking towards the minimum when space is short). On an axis
// it does not control, a child keeps its SizeDelta. ChildAlignment places the content when there is
// room to spare. A group is itself a layout element whose sizes are those of its content.
//
// The layout runs after the frame's hooks, only for hierarchies where something changed; call
// LayoutRebuilder::ForceRebuildLayoutImmediate to read results within the same frame.
class LayoutGroup : public Behaviour {
public:
    const Padding& GetPadding() const { return padding; }
    void SetPadding(const Padding& value);
    float Spacing() const { return spacing; }
    void SetSpacing(float value);
    TextAnchor ChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value);
    bool ChildControlWidth() const { return control[0]; }
    bool ChildControlHeight() const { return control[1]; }
    void SetChildControlWidth(bool value) { SetFlag(control[0], value); }
    void SetChildControlHeight(bool value) { SetFlag(control[1], value); }
    bool ChildForceExpandWidth() const { return forceExpand[0]; }
    bool ChildForceExpandHeight() const { return forceExpand[1]; }
    void SetChildForceExpandWidth(bool value) { SetFlag(forceExpand[0], value); }
    void SetChildForceExpandHeight(bool value) { SetFlag(forceExpand[1], value); }

    bool IsVertical() const { return vertical; }
    bool ControlsSize(int axis) const { return control[axis]; }
    bool ForcesExpand(int axis) const { return forceExpand[axis]; }

    // Sizes of the content as last computed by the layout (canvas units).
    float TotalMin(int axis) const { return totalMin[axis]; }
    float TotalPreferred(int axis) const { return totalPreferred[axis]; }
    float TotalFlexible(int axis) const { return totalFlexible[axis]; }

protected:
    explicit LayoutGroup(bool vertical) : vertical(vertical) {}
    bool AffectsLayout() const override { return true; }

private:
    friend class LayoutRebuilder;
    void SetFlag(bool& field, bool value);
    void Dirty();

    bool vertical;
    Padding padding;
    float spacing = 0.0f;
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool control[2] = {false, false};
    bool forceExpand[2] = {false, false};
    float totalMin[2] = {0.0f, 0.0f};
    float totalPreferred[2] = {0.0f, 0.0f};
    float totalFlexible[2] = {0.0f, 0.0f};
};

} // namespace Engine
