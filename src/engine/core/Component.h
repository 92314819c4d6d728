#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/RefTarget.h"

namespace Engine {

class Behaviour;
class Graphic;
class RectTransform;
class Scene;
class SceneObject;

// A part of a scene object. It belongs to exactly one object for its whole life and is created
// only through SceneObject::AddComponent. Its constructor runs before it is attached: a component
// reaches its object, transform and scene from Awake on (Behaviour), never in its constructor.
class Component : public RefTarget {
public:
    SceneObject& Object() const { return *owner; }
    RectTransform& Transform() const;
    Scene& GetScene() const;

    // Shortcuts to the same calls on the object.
    template <class T> T* GetComponent() const;
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T> T* GetComponentInParent() const;

    // Destroy was called on this component or its object; it goes at the end of the frame.
    bool IsDestroyPending() const;

    // Cheap kind tests for the scene's per-frame lists.
    virtual Behaviour* AsBehaviour() { return nullptr; }
    virtual Graphic* AsGraphic() { return nullptr; }

    // The key of the component's concrete type (ComponentTypeKey), given by AddComponent.
    std::uint32_t TypeKey() const { return typeKey; }

protected:
    Component() = default;

private:
    friend class SceneObject;
    friend class Scene;
    SceneObject* owner = nullptr;
    bool destroyRequested = false;
    std::uint32_t typeKey = ~0u;
};

} // namespace Engine
