/*
 * Maps world points into the camera's view by way of the inverse of its Transform3D, and asks for
 * a redraw when the field of view changes.
 */
#include "engine/stage/Camera3D.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Scene.h"
#include "engine/stage/Transform3D.h"

namespace Engine {

void Camera3D::SetFieldOfView(float degrees) {
    fieldOfView = std::clamp(degrees, 1.0f, 179.0f);
    GetScene().MarkRenderDirty();
}

Vector3 Camera3D::Position() const {
    const Transform3D* t = GetComponent<Transform3D>();
    return t != nullptr ? t->Position() : Vector3();
}

bool Camera3D::Project(Vector3 world, float aspect, Vector2& view, float& depth) const {
    Affine3D toView;
    if (const Transform3D* t = GetComponent<Transform3D>()) {
        if (!t->LocalToWorld().Inverse(toView)) {
            return false;
        }
    }
    Vector3 v = toView.Apply(world);
    // Written as a negation so that a NaN aspect is turned away along with zero and negative ones.
    if (v.Z < nearPlane || !(aspect > 0.0f)) {
        return false;
    }
    // At 60 degrees and depth 10 this is tan(30°) * 10, about 5.77, so a point 5.77 up lands at y
    // = 1.
    float halfHeight = std::tan(fieldOfView * 0.5f * std::numbers::pi_v<float> / 180.0f) * v.Z;
    view = {v.X / (halfHeight * aspect), v.Y / halfHeight};
    depth = v.Z;
    return true;
}

} // namespace Engine
