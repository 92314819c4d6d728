/*
 * Keeps a local place for a scene object and works out its world place on demand by walking up the
 * ancestors. Nothing is cached, so a moved parent shows in the next LocalToWorld call. The setters
 * skip equal values and so ask for no needless redraw.
 */
#include "engine/stage/Transform3D.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"

namespace Engine {

void Transform3D::Changed() {
    GetScene().MarkRenderDirty();
}

void Transform3D::SetLocalPosition(Vector3 value) {
    if (!(value == position)) {
        position = value;
        Changed();
    }
}

void Transform3D::SetLocalEulerAngles(Vector3 degrees) {
    if (!(degrees == euler)) {
        euler = degrees;
        Changed();
    }
}

void Transform3D::SetLocalScale(Vector3 value) {
    if (!(value == scale)) {
        scale = value;
        Changed();
    }
}

Transform3D* Transform3D::Parent3D() const {
    for (SceneObject* o = Object().Parent(); o != nullptr; o = o->Parent()) {
        if (Transform3D* t = o->GetComponent<Transform3D>()) {
            return t;
        }
    }
    return nullptr;
}

Affine3D Transform3D::LocalToWorld() const {
    Transform3D* parent = Parent3D();
    return parent != nullptr ? parent->LocalToWorld() * LocalMatrix() : LocalMatrix();
}

void Transform3D::SetPosition(Vector3 world) {
    Transform3D* parent = Parent3D();
    if (parent == nullptr) {
        SetLocalPosition(world);
        return;
    }
    Affine3D inverse;
    // Under an unrotated parent at x = 10 with scale 2, world x = 12 becomes local x = 1.
    if (parent->LocalToWorld().Inverse(inverse)) {
        SetLocalPosition(inverse.Apply(world));
    }
}

void Transform3D::SetParentKeepingWorld(SceneObject* newParent) {
    // Taken before SetParent, after which LocalToWorld would follow the new ancestors.
    const Affine3D world = LocalToWorld();
    SceneObject& self = Object();
    self.SetParent(newParent, false);
    if (self.Parent() != newParent) {
        return; // refused
    }
    Affine3D local = world;
    // The new parent may lack a Transform3D of its own, so the nearest one above it counts; with
    // none, the world values become the local ones.
    if (Transform3D* parent = Parent3D()) {
        Affine3D inverse;
        if (!parent->LocalToWorld().Inverse(inverse)) {
            return;
        }
        local = inverse * world;
    }
    Vector3 t;
    Vector3 e;
    Vector3 s;
    if (local.Decompose(t, e, s)) {
        SetLocalPosition(t);
        SetLocalEulerAngles(e);
        SetLocalScale(s);
    }
}

} // namespace Engine
