/*
 * Reaches the transform and scene through the owner, so none of these calls work before the
 * component is attached.
 */
#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"

namespace Engine {

RectTransform& Component::Transform() const {
    return owner->Transform();
}

Scene& Component::GetScene() const {
    return owner->GetScene();
}

bool Component::IsDestroyPending() const {
    return destroyRequested || owner->IsDestroyPending();
}

} // namespace Engine
