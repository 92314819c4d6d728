#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/ComponentType.h"
#include "engine/core/RefTarget.h"

namespace Engine {

class RectTransform;
class Scene;

// A node of the scene: a name, an active flag, a rectangle (every object has one) and components.
// The scene owns every object; a parent owns its children. Create objects with
// Scene::CreateObject or Scene::Instantiate and end them with Scene::Destroy, which takes effect
// at the end of the frame.
class SceneObject final : public RefTarget {
public:
    ~SceneObject() override;

    const std::string& Name() const { return name; }
    void SetName(std::string_view newName) { name = newName; }
    Scene& GetScene() const { return *scene; }
    RectTransform& Transform() const { return *rect; }

    // An inactive object and everything under it get no frame calls, are not drawn and are not hit
    // by the pointer. Deactivating runs OnDisable and stops the routines of the behaviours that
    // go inactive; activating runs Awake (first time) and OnEnable.
    bool ActiveSelf() const { return activeSelf; }
    bool ActiveInHierarchy() const { return activeInHierarchy; }
    void SetActive(bool active);

    // Destroy was called on this object or an ancestor; it goes at the end of the frame.
    bool IsDestroyPending() const { return destroyPending; }

    // Marks a hierarchy that should outlive a change of scene. There is one scene for the life of
    // the program, so this is only recorded.
    void MarkPersistent() { persistent = true; }
    bool IsPersistent() const { return persistent; }

    // --- hierarchy
    SceneObject* Parent() const { return parent; }
    std::size_t ChildCount() const { return children.size(); }
    SceneObject& Child(std::size_t index) const { return *children[index]; }
    // The first direct child of that name, or nullptr.
    SceneObject* FindChild(std::string_view childName) const;
    SceneObject& Root();
    bool IsChildOf(const SceneObject& ancestor) const;
    // Moves this object under `newParent` (nullptr: a root of the scene) as its last child. With
    // worldPositionStays the object keeps its place, rotation and scale on screen; otherwise its
    // local values are kept. Parenting under itself or a descendant is refused with an error line.
    void SetParent(SceneObject* newParent, bool worldPositionStays = true);
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling() { SetSiblingIndex(-1); }

    // --- components
    // Creates and attaches a T. Outside a build scope its Awake (and OnEnable) run before this
    // returns when the object is active; inside one they run when the scope ends, after the
    // builder has set the fields.
    template <class T, class... Args> T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& result = *component;
        Attach(std::move(component), ComponentTypeKey::Of<T>());
        return result;
    }
    // The first component that is a T (by its type key, see ComponentCast), or nullptr.
    // Components waiting for destruction are still found until the end of the frame.
    template <class T> T* GetComponent() const {
        for (const auto& c : components) {
            if (auto* found = ComponentCast<T>::From(*c)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T> void GetComponents(std::vector<T*>& out) const {
        for (const auto& c : components) {
            if (auto* found = ComponentCast<T>::From(*c)) {
                out.push_back(found);
            }
        }
    }
    // Searches this object, then its descendants depth first in sibling order. Inactive objects
    // are skipped unless asked for.
    template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return nullptr;
        }
        if (T* found = GetComponent<T>()) {
            return found;
        }
        for (const auto& child : children) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }
    template <class T>
    void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy) {
            return;
        }
        GetComponents<T>(out);
        for (const auto& child : children) {
            child->GetComponentsInChildren<T>(out, includeInactive);
        }
    }
    // Searches this object, then its ancestors.
    template <class T> T* GetComponentInParent() const {
        for (const SceneObject* o = this; o != nullptr; o = o->parent) {
            if (T* found = o->GetComponent<T>()) {
                return found;
            }
        }
        return nullptr;
    }
    std::size_t ComponentCount() const { return components.size(); }
    Component& ComponentAt(std::size_t index) const { return *components[index]; }

private:
    friend class Scene;
    friend class RectTransform;
    SceneObject(Scene& scene, std::string_view name);
    void Attach(std::unique_ptr<Component> component, std::uint32_t typeKey);
    std::vector<std::unique_ptr<SceneObject>>& Siblings();
    void SetDestroyPendingRecursive(bool pending);

    Scene* scene;
    std::string name;
    SceneObject* parent = nullptr;
    RectTransform* rect = nullptr;
    std::vector<std::unique_ptr<SceneObject>> children;
    std::vector<std::unique_ptr<Component>> components;
    bool activeSelf = true;
    bool activeInHierarchy = true;
    bool destroyRequested = false;
    bool destroyPending = false;
    bool persistent = false;
    bool layoutDirty = false; // on roots: the layout under this root needs a rebuild
};

template <class T> T* Component::GetComponent() const {
    return owner->GetComponent<T>();
}
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
    return owner->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const {
    return owner->GetComponentInParent<T>();
}

} // namespace Engine
