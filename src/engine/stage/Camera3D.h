#pragma once

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"

namespace Engine {

// A perspective viewpoint on the 3D stage. Put it on an object with a Transform3D; it looks along
// its local +z with +y up. A StageView graphic shows what it sees.
class Camera3D final : public Behaviour {
public:
    // Vertical field of view in degrees (clamped to 1..179).
    float FieldOfView() const { return fieldOfView; }
    void SetFieldOfView(float degrees);
    float NearPlane() const { return nearPlane; }
    void SetNearPlane(float distance) { nearPlane = distance > 0.0f ? distance : nearPlane; }

    // The world point in the camera's view as (x, y) in [-1, 1] across a view of the given aspect
    // (width / height), y up, and its depth along the view; false when it lies closer than the
    // near plane (or behind the camera).
    bool Project(Vector3 world, float aspect, Vector2& view, float& depth) const;
    // The world position of the camera.
    Vector3 Position() const;

private:
    float fieldOfView = 60.0f;
    float nearPlane = 0.1f;
};

} // namespace Engine
