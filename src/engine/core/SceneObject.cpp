/*
 * Keeps the tree of scene objects consistent while it is built, rearranged and torn down. Each
 * object is owned by exactly one list, its parent's children or the scene's roots, and the parent
 * pointer decides which, so list and pointer change together in SetParent. Changes to activity,
 * components or hierarchy are made here first and then reported to the scene, which reacts to the
 * finished state.
 */
#include "engine/core/SceneObject.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "platform/Log.h"

namespace Engine {

// The rectangle is wired up by hand instead of through Attach, so the scene gets no
// OnComponentAdded for it. It takes index 0 of the components.
SceneObject::SceneObject(Scene& scene, std::string_view name) : scene(&scene), name(name) {
    auto transform = std::make_unique<RectTransform>();
    transform->owner = this;
    transform->typeKey = ComponentTypeKey::Of<RectTransform>();
    rect = transform.get();
    components.push_back(std::move(transform));
}

SceneObject::~SceneObject() {
    // Children first, then components in reverse order, so that no component outlives what it
    // was added after.
    children.clear();
    // Popping from the back leaves the rectangle, added first by the constructor, until last.
    while (!components.empty()) {
        components.pop_back();
    }
    --scene->objectCount;
}

void SceneObject::Attach(std::unique_ptr<Component> component, std::uint32_t typeKey) {
    component->owner = this;
    component->typeKey = typeKey;
    Component& added = *component;
    // The component joins the list before the scene hears of it, because its Awake may run inside
    // that call and look up components on this object.
    components.push_back(std::move(component));
    scene->OnComponentAdded(*this, added);
}

SceneObject* SceneObject::FindChild(std::string_view childName) const {
    for (const auto& child : children) {
        if (child->name == childName) {
            return child.get();
        }
    }
    return nullptr;
}

SceneObject& SceneObject::Root() {
    SceneObject* o = this;
    while (o->parent != nullptr) {
        o = o->parent;
    }
    return *o;
}

bool SceneObject::IsChildOf(const SceneObject& ancestor) const {
    for (const SceneObject* o = parent; o != nullptr; o = o->parent) {
        if (o == &ancestor) {
            return true;
        }
    }
    return false;
}

std::vector<std::unique_ptr<SceneObject>>& SceneObject::Siblings() {
    return parent != nullptr ? parent->children : scene->roots;
}

void SceneObject::SetActive(bool active) {
    if (activeSelf == active) {
        return;
    }
    activeSelf = active;
    scene->OnActivityChanged(*this);
}

void SceneObject::SetDestroyPendingRecursive(bool pending) {
    // An object's own request survives a parent's false: moved out from under a doomed parent, it
    // is spared unless Destroy was called on it directly.
    destroyPending = pending || destroyRequested;
    for (auto& child : children) {
        child->SetDestroyPendingRecursive(destroyPending);
    }
}

void SceneObject::SetParent(SceneObject* newParent, bool worldPositionStays) {
    if (newParent == parent) {
        return;
    }
    // A cycle would make the object own itself and the upward walks in Root and IsChildOf endless.
    if (newParent != nullptr && (newParent == this || newParent->IsChildOf(*this))) {
        Platform::Log::Error(
            "Engine.SceneObject.SetParent - an object cannot go under itself or its own child : " + name);
        return;
    }
    if (newParent != nullptr && newParent->scene != scene) {
        Platform::Log::Error("Engine.SceneObject.SetParent - the new parent belongs to another scene : " +
                             name);
        return;
    }
    Affine2D oldWorld;
    if (worldPositionStays) {
        oldWorld = rect->LocalToWorld();
    }
    // Root and Siblings both follow parent, so they are read before it changes. For a former root,
    // oldRoot is this object.
    SceneObject& oldRoot = Root();
    auto& from = Siblings();
    auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
    std::unique_ptr<SceneObject> self = std::move(*it);
    from.erase(it);
    parent = newParent;
    Siblings().push_back(std::move(self));

    rect->MarkSubtreeDirty();
    if (worldPositionStays) {
        rect->ApplyWorld(oldWorld);
    }
    SetDestroyPendingRecursive(parent != nullptr && parent->destroyPending);
    scene->OnHierarchyChanged(*this, &oldRoot);
}

int SceneObject::SiblingIndex() const {
    const auto& list = parent != nullptr ? parent->children : scene->roots;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].get() == this) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void SceneObject::SetSiblingIndex(int index) {
    auto& list = Siblings();
    int current = SiblingIndex();
    int last = static_cast<int>(list.size()) - 1;
    // The target is the index after removal: in A B C D, moving A to 2 leaves B C D, then gives B
    // C A D. Any index out of range, such as -1, means last.
    int target = index < 0 || index > last ? last : index;
    if (current == target || current < 0) {
        return;
    }
    std::unique_ptr<SceneObject> self = std::move(list[static_cast<std::size_t>(current)]);
    list.erase(list.begin() + current);
    list.insert(list.begin() + target, std::move(self));
    scene->MarkStructureChanged();
    scene->MarkLayoutDirty(*this);
}

} // namespace Engine
