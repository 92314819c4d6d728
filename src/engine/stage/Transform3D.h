#pragma once

#include "engine/core/Component.h"
#include "engine/math/Affine3D.h"
#include "engine/math/Vector3.h"

namespace Engine {

class SceneObject;

// A place on the 3D stage: local position, rotation (Euler degrees, applied about z, x, then y)
// and scale relative to the nearest ancestor that has a Transform3D (objects between them without
// one do not count). The hierarchy is the scene objects' own.
class Transform3D final : public Component {
public:
    Vector3 LocalPosition() const { return position; }
    Vector3 LocalEulerAngles() const { return euler; }
    Vector3 LocalScale() const { return scale; }
    void SetLocalPosition(Vector3 value);
    void SetLocalEulerAngles(Vector3 degrees);
    void SetLocalScale(Vector3 value);

    // The nearest ancestor's Transform3D, or nullptr at the top of the stage.
    Transform3D* Parent3D() const;
    Affine3D LocalMatrix() const { return Affine3D::FromTrs(position, euler, scale); }
    Affine3D LocalToWorld() const;
    Vector3 Position() const { return LocalToWorld().T; }
    // Sets the local position so that the world position becomes `world` (unchanged when the
    // parent is collapsed).
    void SetPosition(Vector3 world);
    // Moves the object under `newParent` (nullptr: a root of the scene) as its last child, with
    // its new local values chosen so that its place, rotation and scale on the stage stay as they
    // were. The object's rectangle keeps its local values. Under a parent that is collapsed, or
    // one whose non-uniform scale shears the object, the local values are kept as they were where
    // the world ones cannot be.
    void SetParentKeepingWorld(SceneObject* newParent);

private:
    void Changed();

    Vector3 position;
    Vector3 euler;
    Vector3 scale = Vector3::One();
};

} // namespace Engine
