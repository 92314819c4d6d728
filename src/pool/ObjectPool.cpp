/*
 * Recycles scene objects cloned from a template by moving their handles between an idle list and
 * an in-use list. A hand-out takes the newest idle entry, or clones one when none is left, then
 * places, activates and notifies it; a store runs the reset hook, deactivates the object and
 * returns it to the idle list. Start launches a routine that fills the pool gradually, and an
 * optional repeating check trims surplus idle objects. Handles can outlive their objects, so the
 * code tests them for life before relying on them.
 */
#include "pool/ObjectPool.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "platform/Log.h"

namespace {

using Handle = Engine::Ref<IPoolableObject>;

// The instance's scene object while both still exist and the object is not about to be destroyed
// at the end of this frame; nullptr otherwise. An object on its way out is as good as gone: handing
// it out would hand out something that vanishes before the next frame.
Engine::SceneObject* LiveObject(const Handle& handle) {
    IPoolableObject* instance = handle.Get();
    if (instance == nullptr) {
        return nullptr;
    }
    Engine::SceneObject* object = instance->sceneObjectRef();
    return object != nullptr && !object->IsDestroyPending() ? object : nullptr;
}

// The first component of the object's root that is poolable, tracked through that component.
Handle FindPoolable(Engine::SceneObject& root) {
    for (std::size_t i = 0; i < root.ComponentCount(); ++i) {
        Engine::Component& component = root.ComponentAt(i);
        if (auto* poolable = dynamic_cast<IPoolableObject*>(&component)) {
            return Handle(poolable, component);
        }
    }
    return {};
}

bool Holds(const std::vector<Handle>& list, const IPoolableObject* instance) {
    return std::any_of(list.begin(), list.end(), [instance](const Handle& h) { return h == instance; });
}

} // namespace

std::optional<std::type_index> ObjectPool::GetTemplateType() const {
    if (!poolableObjectTemplate) {
        return std::nullopt;
    }
    return poolableObjectTemplate->PoolableType();
}

void ObjectPool::Awake() {
    // InvokeRepeating in Start refers to this operation by the same string, so the two names must
    // change together.
    RegisterOperation("StabilizeInstanceCount", [this] { StabilizeInstanceCount(); });
}

void ObjectPool::Start() {
    // The settings are final by now; hand-outs and stores then only grow the lists past the default.
    objectsInPool.reserve(DefaultCount());
    objectsInUse.reserve(DefaultCount());
    runningRoutine = StartRoutine(InstantiateDefaultCount());
    if (UseInstanceCountStabilization) {
        InvokeRepeating("StabilizeInstanceCount", STABILIZATION_PERIOD_SECONDS, STABILIZATION_PERIOD_SECONDS);
    }
}

// Parent for idle objects: the destination given with the latest hand-out, or the pool's own
// object when that is unset or gone.
Engine::SceneObject& ObjectPool::PoolParent() const {
    Engine::SceneObject* destination = poolDestination.Get();
    return destination != nullptr ? *destination : Object();
}

// Leaves the new instance at the back of the idle list, not in use; GetPoolableInstance relies on
// this to fetch it straight afterwards through getInstanceFromPool.
IPoolableObject* ObjectPool::instantiatePoolable() {
    if (!poolableObjectTemplate) {
        Platform::Log::Error("ObjectPool.instantiatePoolable : pool " + Object().Name() +
                             " has no template, the object was not instantiated");
        return nullptr;
    }
    Engine::SceneObject& clone = GetScene().Instantiate(*poolableObjectTemplate, &PoolParent());
    Handle handle = FindPoolable(clone);
    if (!handle) {
        Platform::Log::Error("ObjectPool.instantiatePoolable : the root of " +
                             poolableObjectTemplate->Name() +
                             " carries no IPoolableObject, the object was not instantiated");
        // Nothing could ever hand the clone out or give it back; left in place it would pile up
        // with every further request.
        GetScene().Destroy(clone);
        return nullptr;
    }
    IPoolableObject* instance = handle.Get();
    instance->OnInstantiatedInPool();
    objectsInPool.push_back(handle);
    instance->SetObjectPool(Engine::Ref<ObjectPool>(this));
    return instance;
}

// Works as a stack: the entry stored last is handed out first, which leaves the longest idle ones
// at the front for trimming.
IPoolableObject* ObjectPool::getInstanceFromPool() {
    if (objectsInPool.empty()) {
        return nullptr;
    }
    Handle handle = objectsInPool.back();
    objectsInPool.pop_back();
    objectsInUse.push_back(handle);
    IPoolableObject* instance = handle.Get();
    if (instance != nullptr) {
        // Set again on each hand-out because StorePoolableInstance also accepts instances that
        // instantiatePoolable did not create, and does not set their pool itself.
        instance->SetObjectPool(Engine::Ref<ObjectPool>(this));
    }
    return instance;
}

IPoolableObject* ObjectPool::GetPoolableInstance(Engine::SceneObject& destination,
                                                 Engine::SceneObject* newPoolDestination) {
    // Idle entries destroyed behind the pool's back are dropped, so that the caller still gets a
    // usable instance and no dead entry lingers in the in-use list.
    while (!objectsInPool.empty() && LiveObject(objectsInPool.back()) == nullptr) {
        objectsInPool.pop_back();
    }
    if (objectsInPool.empty() && instantiatePoolable() == nullptr) {
        return nullptr;
    }
    IPoolableObject* instance = getInstanceFromPool();
    Engine::SceneObject* object = instance != nullptr ? instance->sceneObjectRef() : nullptr;
    if (object == nullptr) {
        return nullptr;
    }
    // Applies to the whole pool from now on, not just to this instance: later stores and clones go
    // under it, and null returns them to the pool's own object. A clone made for this request was
    // still created under the previous parent.
    poolDestination = Engine::Ref<Engine::SceneObject>(newPoolDestination);
    object->SetParent(&destination, false);
    object->SetActive(true);
    instance->OnGetFromPool();
    return instance;
}

IPoolableObject* ObjectPool::GetPoolableInstance() {
    return GetPoolableInstance(Object());
}

Engine::SceneObject* ObjectPool::GetPoolableObjectInstance(Engine::SceneObject& destination,
                                                           Engine::SceneObject* newPoolDestination) {
    IPoolableObject* instance = GetPoolableInstance(destination, newPoolDestination);
    return instance != nullptr ? instance->sceneObjectRef() : nullptr;
}

Engine::SceneObject* ObjectPool::GetPoolableObjectInstance() {
    return GetPoolableObjectInstance(Object());
}

// Takes back an instance, whether or not it is listed as in use. Storing one that is already idle
// does nothing, so it cannot be listed twice and handed to two callers.
void ObjectPool::StorePoolableInstance(IPoolableObject* instance) {
    if (instance == nullptr || Holds(objectsInPool, instance)) {
        return;
    }
    // Cleared before the hook runs, so a value that OnStoreToPool sets is kept.
    instance->SetIsReset(false);
    instance->OnStoreToPool();
    Engine::SceneObject* object = instance->sceneObjectRef();
    if (object == nullptr || object->Parent() == nullptr) {
        return;
    }
    auto inUse = std::find_if(objectsInUse.begin(), objectsInUse.end(),
                              [instance](const Handle& h) { return h == instance; });
    // An in-use entry already has a tracking handle to reuse. For an instance this pool has not
    // listed, one is built from its RefTarget side, reached by a cross-cast because
    // IPoolableObject does not derive from it.
    Handle handle;
    if (inUse != objectsInUse.end()) {
        handle = *inUse;
    } else if (auto* target = dynamic_cast<const Engine::RefTarget*>(instance)) {
        handle = Handle(instance, *target);
    } else {
        Platform::Log::Error("ObjectPool.StorePoolableInstance - the instance is not a component, it was "
                             "not stored : " +
                             Object().Name());
        return;
    }
    object->SetActive(false);
    object->SetParent(&PoolParent(), false);
    if (inUse != objectsInUse.end()) {
        objectsInUse.erase(inUse);
    }
    objectsInPool.push_back(handle);
}

void ObjectPool::StoreAll() {
    // Iterates over a copy because each successful store erases its entry from objectsInUse, which
    // would invalidate a loop over the list itself.
    const std::vector<Handle> inUse = objectsInUse;
    for (const Handle& handle : inUse) {
        StorePoolableInstance(handle.Get());
    }
}

// Destroys idle instances only; null or an instance still in use is ignored.
void ObjectPool::DestroyInstance(IPoolableObject* instance) {
    auto idle = std::find_if(objectsInPool.begin(), objectsInPool.end(),
                             [instance](const Handle& h) { return instance != nullptr && h == instance; });
    if (idle == objectsInPool.end()) {
        return;
    }
    // Looked up before the erase, which invalidates the iterator.
    Engine::SceneObject* object = LiveObject(*idle);
    objectsInPool.erase(idle);
    if (object != nullptr) {
        GetScene().Destroy(*object);
    }
}

// Forgets the instance in both lists without destroying its object.
void ObjectPool::RemoveInstance(IPoolableObject* instance) {
    if (instance == nullptr) {
        return;
    }
    std::erase_if(objectsInPool, [instance](const Handle& h) { return h == instance; });
    std::erase_if(objectsInUse, [instance](const Handle& h) { return h == instance; });
}

// Stops at the first bad idle entry; in-use entries are not examined. The result describes the
// pool as it was found, so it is false even when autoClean has just repaired it.
bool ObjectPool::CheckIntegrity(bool autoClean) {
    bool fault = false;
    for (std::size_t i = 0; i < objectsInPool.size() && !fault; ++i) {
        const Handle handle = objectsInPool[i];
        // The life test must come first: it guards the call through the handle.
        fault = LiveObject(handle) == nullptr || !handle->CheckIntegrity();
    }
    if (fault && autoClean) {
        CleanObjectPool(true);
    }
    return !fault;
}

// Drops dead idle entries, and destroys live ones that fail their own check. Refilling happens
// over later frames, so the pool may still be short on return.
void ObjectPool::CleanObjectPool(bool repopulateToDefaultCount) {
    std::erase_if(objectsInPool, [this](const Handle& handle) {
        Engine::SceneObject* object = LiveObject(handle);
        if (object == nullptr) {
            return true;
        }
        if (!handle->CheckIntegrity()) {
            GetScene().Destroy(*object);
            return true;
        }
        return false;
    });
    if (repopulateToDefaultCount && TotalCount() < DefaultCount()) {
        runningRoutine = StartRoutine(InstantiateDefaultCount());
    }
}

// Fills the pool with at most one clone per frame to spread the cost. From an empty pool with a
// default count of 2, the first clone comes after four frame waits and the second after five.
Engine::Routine ObjectPool::InstantiateDefaultCount() {
    if (!poolableObjectTemplate) {
        co_return;
    }
    for (int i = 0; i < 3; ++i) {
        co_await Engine::NextFrame();
    }
    while (TotalCount() < DefaultCount()) {
        co_await Engine::NextFrame();
        // Creations on demand meanwhile count too; a failed creation ends the filling.
        if (TotalCount() >= DefaultCount() || instantiatePoolable() == nullptr) {
            co_return;
        }
    }
}

// Removes at most one idle object per frame, longest idle first. With a default count of 10 and 13
// idle, three go over three frames unless hand-outs take some meanwhile.
Engine::Routine ObjectPool::DesinstantiateToDefaultCount() {
    while (objectsInPool.size() > DefaultCount()) {
        co_await Engine::NextFrame();
        // Hand-outs meanwhile may have taken the surplus already.
        if (objectsInPool.size() <= DefaultCount()) {
            co_return;
        }
        const Handle first = objectsInPool.front();
        objectsInPool.erase(objectsInPool.begin());
        if (Engine::SceneObject* object = LiveObject(first)) {
            GetScene().Destroy(*object);
        }
    }
}

// Compares idle entries alone with the default count, so a pool with many objects in use is not
// trimmed until they come back.
void ObjectPool::StabilizeInstanceCount() {
    if (objectsInPool.size() <= DefaultCount()) {
        return;
    }
    // Stops whichever routine was started last, filling or trimming, so that it does not run
    // alongside the new trim.
    if (runningRoutine) {
        StopRoutine(runningRoutine);
    }
    runningRoutine = StartRoutine(DesinstantiateToDefaultCount());
}
