/*
 * Computes and applies the layout in two walks over the hierarchy that share the totals kept in
 * each group. Calculate goes bottom-up and stores every enabled group's content sizes; Arrange
 * goes top-down, reads those totals and writes anchors, sizes and positions through Place.
 * ChildSizes answers for a child in both walks, so the totals and the final sizes rest on the same
 * numbers. The first walk must be complete before the second starts.
 */
#include "engine/ui/LayoutRebuilder.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

namespace {

// A disabled group counts as absent: its children are left where they are and its totals are not
// consulted.
LayoutGroup* GroupOf(const SceneObject& object) {
    LayoutGroup* group = object.GetComponent<LayoutGroup>();
    return group != nullptr && group->Enabled() ? group : nullptr;
}

LayoutElement* ElementOf(const SceneObject& object) {
    LayoutElement* element = object.GetComponent<LayoutElement>();
    return element != nullptr && element->Enabled() ? element : nullptr;
}

float PaddingOn(const Padding& p, int axis) {
    return axis == 0 ? p.Left + p.Right : p.Top + p.Bottom;
}
float StartPaddingOn(const Padding& p, int axis) {
    return axis == 0 ? p.Left : p.Top;
}

} // namespace

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform& rect) {
    Scene& scene = rect.GetScene();
    // The previous state is restored at the end rather than cleared, so a call made while a layout
    // is already running does not switch the flag off for the outer one. While it is set,
    // RectTransform::Changed does not request another layout for the writes made here.
    bool wasRunning = scene.LayoutRunning();
    scene.SetLayoutRunning(true);
    Calculate(rect.Object());
    Arrange(rect.Object());
    scene.SetLayoutRunning(wasRunning);
}

// Checking the child's own flag is enough, because both walks stop at objects that are inactive in
// the hierarchy.
bool LayoutRebuilder::Counts(const SceneObject& child) {
    if (!child.ActiveSelf()) {
        return false;
    }
    LayoutElement* element = ElementOf(child);
    return element == nullptr || !element->IgnoreLayout();
}

// Gives what a child asks for on one axis. An uncontrolled child reports its SizeDelta as both
// minimum and preferred, so its slot never shrinks; it becomes flexible only through `expand`.
LayoutRebuilder::Sizes LayoutRebuilder::ChildSizes(const SceneObject& child, int axis, bool controlled,
                                                   bool expand) {
    Sizes s{0.0f, 0.0f, 0.0f};
    if (!controlled) {
        s.Min = s.Preferred = child.Transform().SizeDelta()[axis];
    } else {
        const LayoutElement* element = ElementOf(child);
        const LayoutGroup* group = GroupOf(child);
        Axis a = static_cast<Axis>(axis);
        // Each value is picked on its own: an element may set the minimum while the group on the
        // same object supplies the rest. An explicit 0 counts as set and hides the group's value.
        auto pick = [&](float fromElement, float fromGroup) {
            if (element != nullptr && fromElement >= 0.0f) {
                return fromElement;
            }
            return group != nullptr ? fromGroup : 0.0f;
        };
        s.Min = pick(element != nullptr ? element->Min(a) : -1.0f,
                     group != nullptr ? group->TotalMin(axis) : 0.0f);
        s.Preferred = pick(element != nullptr ? element->Preferred(a) : -1.0f,
                           group != nullptr ? group->TotalPreferred(axis) : 0.0f);
        s.Flexible = pick(element != nullptr ? element->Flexible(a) : -1.0f,
                          group != nullptr ? group->TotalFlexible(axis) : 0.0f);
        s.Preferred = std::max(s.Min, s.Preferred);
    }
    // Raises the weight to at least 1 without lowering a larger one: 0 becomes 1, 3 stays 3.
    if (expand) {
        s.Flexible = std::max(s.Flexible, 1.0f);
    }
    return s;
}

void LayoutRebuilder::Calculate(SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // Children come first because ChildSizes reads the totals of a child that is itself a group.
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Calculate(object.Child(i));
    }
    if (LayoutGroup* group = GroupOf(object)) {
        CalculateAxis(*group, 0);
        CalculateAxis(*group, 1);
    }
}

void LayoutRebuilder::CalculateAxis(LayoutGroup& group, int axis) {
    // True when this axis is the one the children follow one another on: vertical in a column,
    // horizontal in a row.
    const bool alongMain = (axis == 1) == group.vertical;
    const float padding = PaddingOn(group.padding, axis);
    float totalMin = padding;
    float totalPreferred = padding;
    float totalFlexible = 0.0f;
    int count = 0;
    SceneObject& object = group.Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!Counts(child)) {
            continue;
        }
        Sizes s = ChildSizes(child, axis, group.control[axis], group.forceExpand[axis]);
        if (alongMain) {
            totalMin += s.Min + group.spacing;
            totalPreferred += s.Preferred + group.spacing;
            totalFlexible += s.Flexible;
        } else {
            // Across the main axis the children lie side by side, so the largest one decides
            // instead of the sum.
            totalMin = std::max(totalMin, s.Min + padding);
            totalPreferred = std::max(totalPreferred, s.Preferred + padding);
            totalFlexible = std::max(totalFlexible, s.Flexible);
        }
        ++count;
    }
    // The loop added one spacing per child, one too many. Three children of 100 with spacing 10
    // and padding 20 give 20 + 330 - 10 = 340. An empty group has nothing to take back and stays
    // at its padding.
    if (alongMain && count > 0) {
        totalMin -= group.spacing;
        totalPreferred -= group.spacing;
    }
    group.totalMin[axis] = totalMin;
    group.totalPreferred[axis] = std::max(totalMin, totalPreferred);
    group.totalFlexible[axis] = totalFlexible;
}

void LayoutRebuilder::Arrange(SceneObject& object) {
    if (!object.ActiveInHierarchy()) {
        return;
    }
    // The group places its children before the walk goes down, since a nested group reads its own
    // Size(), which its parent may just have set.
    if (LayoutGroup* group = GroupOf(object)) {
        ArrangeAxis(*group, 0);
        ArrangeAxis(*group, 1);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        Arrange(object.Child(i));
    }
}

void LayoutRebuilder::Place(RectTransform& child, int axis, float position, float size, bool setSize) {
    // Children are placed from the parent's top-left corner: x grows right, the vertical position
    // grows downwards from the top edge.
    child.SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
    if (setSize) {
        Vector2 delta = child.SizeDelta();
        delta[axis] = size;
        child.SetSizeDelta(delta);
    }
    // The pivot is what gets positioned, so its offset inside the child is added. With position
    // 10, size 40 and pivot 0.5, x becomes 30 and y becomes -30.
    Vector2 anchored = child.AnchoredPosition();
    float pivot = child.Pivot()[axis];
    anchored[axis] = axis == 0 ? position + size * pivot : -position - size * (1.0f - pivot);
    child.SetAnchoredPosition(anchored);
}

void LayoutRebuilder::ArrangeAxis(LayoutGroup& group, int axis) {
    const bool alongMain = (axis == 1) == group.vertical;
    const bool controlled = group.control[axis];
    const bool expand = group.forceExpand[axis];
    const float available = group.Transform().Size()[axis];
    const float padding = PaddingOn(group.padding, axis);
    const float startPadding = StartPaddingOn(group.padding, axis);
    const float alignment = AlignmentOnAxis(group.childAlignment, axis);
    SceneObject& object = group.Object();

    if (!alongMain) {
        const float inner = available - padding;
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            SceneObject& child = object.Child(i);
            if (!Counts(child)) {
                continue;
            }
            Sizes s = ChildSizes(child, axis, controlled, expand);
            // With 200 available, padding 20, minimum 50 and preferred 100, a rigid child gets 100
            // and a flexible one the whole inner 180. A minimum above the inner size wins, and the
            // child overflows.
            float required =
                std::clamp(inner, s.Min, std::max(s.Min, s.Flexible > 0.0f ? available : s.Preferred));
            float start = startPadding + (available - (required + padding)) * alignment;
            RectTransform& rect = child.Transform();
            if (controlled) {
                Place(rect, axis, start, required, true);
            } else {
                // An uncontrolled child keeps its own size and is aligned inside the slot computed
                // for it.
                float own = rect.SizeDelta()[axis];
                Place(rect, axis, start + (required - own) * alignment, own, false);
            }
        }
        return;
    }

    float position = startPadding;
    float flexibleShare = 0.0f;
    // Surplus goes either to alignment or to flexible children, never to both. With 300 available
    // and 160 preferred, 140 is left: a total flexible weight of 2 gives 70 per unit of weight,
    // while without any weight an alignment of 0.5 moves the start by 70.
    const float surplus = available - group.totalPreferred[axis];
    if (surplus > 0.0f) {
        if (group.totalFlexible[axis] <= 0.0f) {
            position = startPadding + (available - group.totalPreferred[axis]) * alignment;
        } else {
            flexibleShare = surplus / group.totalFlexible[axis];
        }
    }
    float towardsPreferred = 0.0f;
    // Says how far children grow from minimum to preferred: totals of 100 and 200 with 150
    // available give 0.5. Equal totals would divide by zero, and 0 is then right because each
    // child's minimum equals its preferred size.
    if (group.totalMin[axis] != group.totalPreferred[axis]) {
        towardsPreferred = std::clamp((available - group.totalMin[axis]) /
                                          (group.totalPreferred[axis] - group.totalMin[axis]),
                                      0.0f, 1.0f);
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        SceneObject& child = object.Child(i);
        if (!Counts(child)) {
            continue;
        }
        Sizes s = ChildSizes(child, axis, controlled, expand);
        float size = s.Min + (s.Preferred - s.Min) * towardsPreferred + s.Flexible * flexibleShare;
        RectTransform& rect = child.Transform();
        if (controlled) {
            Place(rect, axis, position, size, true);
        } else {
            float own = rect.SizeDelta()[axis];
            Place(rect, axis, position + (size - own) * alignment, own, false);
        }
        // Advances by the slot, not by the child's own size, so an uncontrolled child in a
        // stretched slot still leaves the next one in its proper place.
        position += size + group.spacing;
    }
}

} // namespace Engine
