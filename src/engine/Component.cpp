/*
 * Forwards to the owner, which must be set; a component is also pending destruction when its owner
 * is.
 */
#include "engine/Component.h"

#include "engine/SceneObject.h"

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
