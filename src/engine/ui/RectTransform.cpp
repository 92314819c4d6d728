/*
 * Turns anchors, pivot, offsets, rotation and scale into a cached size and world map. Setters
 * store a value and call Changed, which marks the subtree dirty and tells the scene what to redo;
 * nothing is computed until a getter calls Refresh, which brings the parent up to date first. Code
 * that reads the cached size or map directly must therefore refresh beforehand. Positions in local
 * or world space are converted back to an anchored position, the only one stored.
 */
#include "engine/ui/RectTransform.h"

#include <cmath>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/LayoutGroup.h"

namespace Engine {

namespace {
// Re-parenting recovers rotation and scale from a matrix; snapping the rounding noise keeps
// "unchanged" values exactly unchanged.
float Snap(float value, float target) {
    return std::fabs(value - target) < 1e-4f ? target : value;
}
} // namespace

// Every change dirties the placement and the rendering, but only one that affects size can request
// a layout. Writes made by a running layout do not, or each layout would ask for another.
void RectTransform::Changed(bool affectsSize) {
    MarkSubtreeDirty();
    Scene& scene = GetScene();
    scene.MarkRenderDirty();
    if (!affectsSize || scene.LayoutRunning()) {
        return;
    }
    // A size matters to layout where a group arranges this rectangle or its children, or where
    // children stretch with it (they may hold groups).
    SceneObject& object = Object();
    if (object.ChildCount() > 0 || object.GetComponent<LayoutGroup>() != nullptr ||
        (object.Parent() != nullptr && object.Parent()->GetComponent<LayoutGroup>() != nullptr)) {
        scene.MarkLayoutDirty(object);
    }
}

// The early exit relies on Refresh cleaning a parent before its child, so no clean node sits below
// a dirty one. Clearing the flag in any other order would leave descendants with stale placements.
void RectTransform::MarkSubtreeDirty() {
    // Dirty implies all descendants dirty, so a dirty node ends the walk.
    if (dirty) {
        return;
    }
    dirty = true;
    SceneObject& object = Object();
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        object.Child(i).Transform().MarkSubtreeDirty();
    }
}

void RectTransform::Refresh() const {
    if (!dirty) {
        return;
    }
    const RectTransform* parentRect = Parent();
    Vector2 parentSize;
    Vector2 parentMin;
    if (parentRect != nullptr) {
        parentRect->Refresh();
        parentSize = parentRect->size;
        // The parent's bottom-left corner measured from its pivot, which is the origin of its
        // coordinates.
        parentMin = Vector2::Scale(-parentRect->pivot, parentSize);
    }
    // Under a parent 200 wide, anchors from 0 to 1 with a SizeDelta of -20 give a width of 180.
    size = Vector2::Scale(parentSize, anchorMax - anchorMin) + sizeDelta;
    // The reference point lies within the anchors' span at the fraction given by the pivot:
    // anchors 0.2 and 0.6 with pivot 0.5 give 0.4 of the parent.
    Vector2 anchorPoint = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    Vector2 local = parentMin + Vector2::Scale(parentSize, anchorPoint) + anchoredPosition;
    Affine2D localMap = Affine2D::FromTrs(local, rotation, scale);
    // The parent's map is applied last, so its rotation and scale carry over to this rectangle.
    world = parentRect != nullptr ? parentRect->world * localMap : localMap;
    dirty = false;
}

// Must use the same formula as Refresh, as LocalPosition and SetLocalPosition convert through it
// in both directions.
Vector2 RectTransform::AnchorReference() const {
    const RectTransform* parentRect = Parent();
    if (parentRect == nullptr) {
        return {};
    }
    parentRect->Refresh();
    Vector2 parentSize = parentRect->size;
    Vector2 parentMin = Vector2::Scale(-parentRect->pivot, parentSize);
    Vector2 anchorPoint = anchorMin + Vector2::Scale(anchorMax - anchorMin, pivot);
    return parentMin + Vector2::Scale(parentSize, anchorPoint);
}

void RectTransform::SetAnchorMin(Vector2 value) {
    if (value != anchorMin) {
        anchorMin = value;
        Changed(true);
    }
}

void RectTransform::SetAnchorMax(Vector2 value) {
    if (value != anchorMax) {
        anchorMax = value;
        Changed(true);
    }
}

// Stores both corners before the single notification, so no half-changed state is announced.
void RectTransform::SetAnchors(Vector2 min, Vector2 max) {
    if (min != anchorMin || max != anchorMax) {
        anchorMin = min;
        anchorMax = max;
        Changed(true);
    }
}

// Counts as affecting size although the size stays the same: a layout group places a child by its
// pivot and has to place it again.
void RectTransform::SetPivot(Vector2 value) {
    if (value != pivot) {
        pivot = value;
        Changed(true);
    }
}

void RectTransform::SetAnchoredPosition(Vector2 value) {
    if (value != anchoredPosition) {
        anchoredPosition = value;
        Changed(false);
    }
}

void RectTransform::SetSizeDelta(Vector2 value) {
    if (value != sizeDelta) {
        sizeDelta = value;
        Changed(true);
    }
}

void RectTransform::SetLocalRotation(float degrees) {
    if (degrees != rotation) {
        rotation = degrees;
        Changed(false);
    }
}

void RectTransform::SetLocalScale(Vector2 value) {
    if (value != scale) {
        scale = value;
        Changed(false);
    }
}

void RectTransform::StretchToParent() {
    SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    SetSizeDelta({0.0f, 0.0f});
    SetAnchoredPosition({0.0f, 0.0f});
}

Vector2 RectTransform::Size() const {
    Refresh();
    return size;
}

Rect RectTransform::LocalRect() const {
    Refresh();
    return {-pivot.X * size.X, -pivot.Y * size.Y, size.X, size.Y};
}

// Solves the size formula of Refresh for SizeDelta. With a parent 200 wide and anchors 0.25 to
// 0.75, the span is 100, so a requested 150 stores 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float newSize) {
    int a = static_cast<int>(axis);
    const RectTransform* parentRect = Parent();
    float parentSize = parentRect != nullptr ? parentRect->Size()[a] : 0.0f;
    Vector2 delta = sizeDelta;
    delta[a] = newSize - parentSize * (anchorMax[a] - anchorMin[a]);
    SetSizeDelta(delta);
}

Vector2 RectTransform::LocalPosition() const {
    return AnchorReference() + anchoredPosition;
}

void RectTransform::SetLocalPosition(Vector2 value) {
    SetAnchoredPosition(value - AnchorReference());
}

Vector2 RectTransform::Position() const {
    return LocalToWorld().Translation();
}

void RectTransform::SetPosition(Vector2 worldPoint) {
    const RectTransform* parentRect = Parent();
    if (parentRect == nullptr) {
        SetLocalPosition(worldPoint);
        return;
    }
    Vector2 local;
    // Under a collapsed parent no local point can be found, and the position stays as it was.
    if (parentRect->InverseTransformPoint(worldPoint, local)) {
        SetLocalPosition(local);
    }
}

namespace {
// Brings an angle into (-180, 180]: 270 becomes -90. The remainder can be exactly -180, as for
// 540, and is then moved to 180 so that a half turn has one form.
float WrapDegrees(float degrees) {
    if (degrees > 180.0f || degrees <= -180.0f) {
        degrees = std::remainder(degrees, 360.0f);
        if (degrees <= -180.0f) {
            degrees += 360.0f;
        }
    }
    return degrees;
}

// Adds up local rotations from `rect` to the root; null gives 0, which covers a rectangle without
// a parent.
float ChainDegrees(const RectTransform* rect) {
    float degrees = 0.0f;
    for (; rect != nullptr; rect = rect->Parent()) {
        degrees += rect->LocalRotation();
    }
    return degrees;
}
} // namespace

Quaternion RectTransform::WorldRotation() const {
    return Quaternion::Euler(0.0f, 0.0f, WrapDegrees(ChainDegrees(this)));
}

// Subtracts the ancestors' turn: a wanted 90 under parents adding up to 30 stores 60. Tiny
// remainders snap to 0, so setting the same rotation again is not taken for a change.
void RectTransform::SetWorldRotation(const Quaternion& worldRotation) {
    SetLocalRotation(Snap(WrapDegrees(worldRotation.TwistAboutZ() - ChainDegrees(Parent())), 0.0f));
}

void RectTransform::Rotate(float degrees) {
    SetLocalRotation(WrapDegrees(rotation + degrees));
}

const Affine2D& RectTransform::LocalToWorld() const {
    Refresh();
    return world;
}

bool RectTransform::WorldToLocal(Affine2D& out) const {
    return LocalToWorld().Inverse(out);
}

// On failure `local` is left untouched, so callers must check the result before using it.
bool RectTransform::InverseTransformPoint(Vector2 worldPoint, Vector2& local) const {
    Affine2D inverse;
    if (!WorldToLocal(inverse)) {
        return false;
    }
    local = inverse.Apply(worldPoint);
    return true;
}

void RectTransform::GetWorldCorners(Vector2 (&corners)[4]) const {
    Rect r = LocalRect();
    // The cached map can be read directly because LocalRect() has just refreshed it.
    const Affine2D& m = world;
    corners[0] = m.Apply({r.XMin(), r.YMin()});
    corners[1] = m.Apply({r.XMin(), r.YMax()});
    corners[2] = m.Apply({r.XMax(), r.YMax()});
    corners[3] = m.Apply({r.XMax(), r.YMin()});
}

// Removes the parent's map from the target, then splits the rest into rotation, scale and
// position. It goes through the public setters, so parts that come out unchanged raise no
// notification.
void RectTransform::ApplyWorld(const Affine2D& targetWorld) {
    Affine2D local = targetWorld;
    if (const RectTransform* parentRect = Parent()) {
        Affine2D inverse;
        if (!parentRect->WorldToLocal(inverse)) {
            return; // a collapsed parent: keep the local values
        }
        local = inverse * targetWorld;
    }
    Vector2 factors = local.ScaleFactors();
    float degrees = Snap(local.RotationDegrees(), 0.0f);
    // Keeps the half turn in the same form as WrapDegrees, 180 rather than -180.
    SetLocalRotation(degrees == -180.0f ? 180.0f : degrees);
    SetLocalScale({Snap(factors.X, 1.0f), Snap(factors.Y, 1.0f)});
    SetLocalPosition(local.Translation());
}

// Looked up through the scene object on each call, so there is no second parent pointer to keep in
// step.
RectTransform* RectTransform::Parent() const {
    SceneObject* parentObject = Object().Parent();
    return parentObject != nullptr ? &parentObject->Transform() : nullptr;
}

void RectTransform::SetParent(RectTransform* newParent, bool worldPositionStays) {
    Object().SetParent(newParent != nullptr ? &newParent->Object() : nullptr, worldPositionStays);
}

std::size_t RectTransform::ChildCount() const {
    return Object().ChildCount();
}

RectTransform& RectTransform::GetChild(std::size_t index) const {
    return Object().Child(index).Transform();
}

int RectTransform::GetSiblingIndex() const {
    return Object().SiblingIndex();
}

void RectTransform::SetSiblingIndex(int index) {
    Object().SetSiblingIndex(index);
}

void RectTransform::SetAsFirstSibling() {
    Object().SetAsFirstSibling();
}

void RectTransform::SetAsLastSibling() {
    Object().SetAsLastSibling();
}

RectTransform& RectTransform::Root() const {
    return Object().Root().Transform();
}

} // namespace Engine
