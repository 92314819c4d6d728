#pragma once

#include <map>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "manager/IObjectPoolManager.h"
#include "pool/ObjectPool.h"

namespace Quorvel::Manager {

// The single pool registry. The scene builder gives it its pools (children of its object); at its
// first frame it indexes them by template type and by object name, and the indexes stay as they are
// from then on, so lookups made before that frame find nothing. A second registry removes its own
// object at creation.
class ObjectPoolManager final : public Engine::Behaviour,
                                public Engine::SingleInstance<ObjectPoolManager>,
                                public IObjectPoolManager {
public:
    // The pools, in order of precedence when two share a type or a name.
    void SetObjectsPool(std::vector<Engine::Ref<ObjectPool>> pools) { objectsPool = std::move(pools); }
    const std::vector<Engine::Ref<ObjectPool>>& ObjectsPool() const { return objectsPool; }

    ObjectPool* GetObjectPool(std::type_index type) const override;
    ObjectPool* GetObjectPool(std::string_view name) const override;
    // The pool whose template carries a TPoolable.
    template <class TPoolable> ObjectPool* GetObjectPool() const {
        return GetObjectPool(std::type_index(typeid(TPoolable)));
    }
    void CheckObjectPoolsIntegrity() override;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void UpdateObjectPoolDictionnaryByType();
    void UpdateObjectPoolDictinnoaryByName();

    std::vector<Engine::Ref<ObjectPool>> objectsPool;
    std::unordered_map<std::type_index, Engine::Ref<ObjectPool>> _objectPoolsByType;
    std::map<std::string, Engine::Ref<ObjectPool>, std::less<>> _objectPoolsByName;
};

} // namespace Quorvel::Manager
