/*
 * Keeps two lookup tables over the pools it was given, one keyed by template type and one by
 * object name. Start builds both from the same list, and the GetObjectPool overloads then read the
 * tables without changing them. The integrity check bypasses the tables and walks the list itself.
 */
#include "manager/ObjectPoolManager.h"

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "platform/Log.h"

namespace Quorvel::Manager {

void ObjectPoolManager::Awake() {
    if (!ClaimInstance(this)) {
        GetScene().Destroy(Object());
        return;
    }
    // The program has a single scene, so there is nothing to keep alive across scene changes.
}

void ObjectPoolManager::Start() {
    UpdateObjectPoolDictionnaryByType();
    UpdateObjectPoolDictinnoaryByName();
}

void ObjectPoolManager::OnDestroy() {
    ReleaseInstance(this);
}

void ObjectPoolManager::UpdateObjectPoolDictionnaryByType() {
    _objectPoolsByType.clear();
    // List order decides precedence, since emplace never overwrites. If pools A and B carry the
    // same type, A keeps the entry and B only causes the warning.
    for (const Engine::Ref<ObjectPool>& pool : objectsPool) {
        if (!pool) {
            continue;
        }
        std::optional<std::type_index> type = pool->GetTemplateType();
        // A pool without a template type gets no entry here but can still be found by name.
        if (!type) {
            continue;
        }
        if (!_objectPoolsByType.emplace(*type, pool).second) {
            Platform::Log::Warning("object_pool_manager_object_type_exist");
        }
    }
}

void ObjectPoolManager::UpdateObjectPoolDictinnoaryByName() {
    _objectPoolsByName.clear();
    for (const Engine::Ref<ObjectPool>& pool : objectsPool) {
        if (!pool) {
            continue;
        }
        if (!_objectPoolsByName.emplace(pool->Object().Name(), pool).second) {
            Platform::Log::Warning("object_pool_manager_object_name_exist");
        }
    }
}

ObjectPool* ObjectPoolManager::GetObjectPool(std::type_index type) const {
    auto found = _objectPoolsByType.find(type);
    return found != _objectPoolsByType.end() ? found->second.Get() : nullptr;
}

ObjectPool* ObjectPoolManager::GetObjectPool(std::string_view name) const {
    // The map's transparent comparator lets the string_view be compared directly, without building
    // a std::string for each lookup.
    auto found = _objectPoolsByName.find(name);
    return found != _objectPoolsByName.end() ? found->second.Get() : nullptr;
}

void ObjectPoolManager::CheckObjectPoolsIntegrity() {
    // Walking the list also reaches pools that lost their key to an earlier one or have no
    // template type.
    for (const Engine::Ref<ObjectPool>& pool : objectsPool) {
        if (pool) {
            pool->CheckIntegrity(true);
        }
    }
}

} // namespace Quorvel::Manager
