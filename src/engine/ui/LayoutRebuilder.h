#pragma once

namespace Engine {

class LayoutGroup;
class RectTransform;
class SceneObject;

// Runs the layout of a hierarchy: first the content sizes of every group, from the leaves up,
// then each group arranges its children, from the top down (horizontal axis, then vertical).
class LayoutRebuilder {
public:
    // Lays out `rect` and everything under it now, so that sizes and positions can be read at once.
    static void ForceRebuildLayoutImmediate(RectTransform& rect);

private:
    struct Sizes {
        float Min;
        float Preferred;
        float Flexible;
    };
    static void Calculate(SceneObject& object);
    static void Arrange(SceneObject& object);
    static void CalculateAxis(LayoutGroup& group, int axis);
    static void ArrangeAxis(LayoutGroup& group, int axis);
    static bool Counts(const SceneObject& child);
    static Sizes ChildSizes(const SceneObject& child, int axis, bool controlled, bool expand);
    static void Place(RectTransform& child, int axis, float position, float size, bool setSize);
};

} // namespace Engine
