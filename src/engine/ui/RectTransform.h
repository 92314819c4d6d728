#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/math/Affine2D.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"

namespace Engine {

enum class Axis { Horizontal = 0, Vertical = 1 };

// The rectangle of a scene object, placed in its parent's rectangle.
//
// Anchors (fractions of the parent's rectangle) give a reference area; the rectangle's size is the
// anchors' span plus SizeDelta, and its pivot (a fraction of its own size) sits at AnchoredPosition
// from the anchors' reference point. LocalPosition is the pivot relative to the parent's pivot.
// Rotation (degrees, counter-clockwise) and scale act about the pivot. For rectangles under an
// overlay canvas, world positions are screen pixels with the origin at the bottom left, y up.
//
// Setters that change nothing cost nothing: a frame in which nothing moved stays cheap. The world
// placement is cached and recomputed on demand after a change.
class RectTransform final : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin; }
    Vector2 AnchorMax() const { return anchorMax; }
    Vector2 Pivot() const { return pivot; }
    Vector2 AnchoredPosition() const { return anchoredPosition; }
    Vector2 SizeDelta() const { return sizeDelta; }
    float LocalRotation() const { return rotation; }
    Vector2 LocalScale() const { return scale; }
    void SetAnchorMin(Vector2 value);
    void SetAnchorMax(Vector2 value);
    void SetAnchors(Vector2 min, Vector2 max);
    void SetPivot(Vector2 value);
    void SetAnchoredPosition(Vector2 value);
    void SetSizeDelta(Vector2 value);
    void SetLocalRotation(float degrees);
    void SetLocalScale(Vector2 value);
    // Stretches over the whole parent: anchors (0, 0) to (1, 1), no offsets.
    void StretchToParent();

    // The rectangle in its own coordinates: the pivot is the origin.
    Rect LocalRect() const;
    Vector2 Size() const;
    float Width() const { return Size().X; }
    float Height() const { return Size().Y; }
    // Sets the size on one axis, keeping the anchors (changes SizeDelta on that axis).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    Vector2 LocalPosition() const;
    void SetLocalPosition(Vector2 value);
    // The pivot in world coordinates (screen pixels under an overlay canvas).
    Vector2 Position() const;
    void SetPosition(Vector2 world);
    // The turn on screen: the local rotations of this rectangle and its ancestors, about z.
    Quaternion WorldRotation() const;
    // Sets the local rotation so that the turn on screen becomes the part of `world` about z (a
    // flat rectangle cannot show a tilt).
    void SetWorldRotation(const Quaternion& world);
    // Turns by `degrees` (counter-clockwise) in its own frame, the local rotation kept in
    // (-180, 180].
    void Rotate(float degrees);

    const Affine2D& LocalToWorld() const;
    // False when the rectangle is collapsed (a scale of 0) and has no inverse.
    bool WorldToLocal(Affine2D& out) const;
    Vector2 TransformPoint(Vector2 local) const { return LocalToWorld().Apply(local); }
    bool InverseTransformPoint(Vector2 world, Vector2& local) const;
    // Corners in world coordinates: bottom left, top left, top right, bottom right.
    void GetWorldCorners(Vector2 (&corners)[4]) const;

    // --- hierarchy (the same as on the object, for rectangles)
    RectTransform* Parent() const;
    void SetParent(RectTransform* parent, bool worldPositionStays = true);
    std::size_t ChildCount() const;
    RectTransform& GetChild(std::size_t index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();
    // The top-most rectangle of this hierarchy.
    RectTransform& Root() const;

private:
    friend class SceneObject;
    friend class Scene;
    friend class LayoutRebuilder;

    void Changed(bool affectsSize);
    void MarkSubtreeDirty();
    void Refresh() const;
    // Sets the local values so that the world map becomes `world` under the current parent.
    void ApplyWorld(const Affine2D& world);
    // LocalPosition of the pivot when AnchoredPosition is zero.
    Vector2 AnchorReference() const;

    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};
    float rotation = 0.0f;
    Vector2 scale{1.0f, 1.0f};

    mutable Affine2D world;
    mutable Vector2 size;
    mutable bool dirty = true;
};

} // namespace Engine
