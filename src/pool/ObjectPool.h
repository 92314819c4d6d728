#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <typeindex>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "pool/IPoolableObject.h"

// A reserve of reusable objects cloned from one template. Instances go idle -> in use (handed out)
// -> idle (given back); the pool builds its reserve one clone per frame after its first frames and,
// when asked to, trims surplus idle instances every minute. Callers give every instance back to the
// pool it came from (the instance's GetObjectPool()).
//
// The scene builder sets the template, DefaultInstanceCount and UseInstanceCountStabilization
// before the pool's first frame (inside the build scope that creates it).
class ObjectPool : public Engine::Behaviour {
public:
    static constexpr float STABILIZATION_PERIOD_SECONDS = 60.0f;

    // The reserve size the pool works toward (idle plus in use); 0 to 50 in the scene.
    int DefaultInstanceCount = 3;
    // Whether surplus idle instances are destroyed over time.
    bool UseInstanceCountStabilization = false;

    const std::shared_ptr<const Engine::Template>& PoolableTemplate() const { return poolableObjectTemplate; }
    void SetPoolableTemplate(std::shared_ptr<const Engine::Template> poolableTemplate) {
        poolableObjectTemplate = std::move(poolableTemplate);
    }
    // The type of the poolable component on the template's root, as the template declares it;
    // none without a template or without a declared type.
    std::optional<std::type_index> GetTemplateType() const;

    // Hands out an instance, parented under `destination` and active. `poolDestination` becomes
    // the parent of idle instances from now on (the pool's own object when null). Creates one on
    // the spot when no idle instance is left; nullptr (and an error line) when the template cannot
    // make one. The pointer is valid for this frame; keep a Ref to hold it longer.
    IPoolableObject* GetPoolableInstance(Engine::SceneObject& destination,
                                         Engine::SceneObject* poolDestination = nullptr);
    IPoolableObject* GetPoolableInstance();
    // The same, returning the instance's scene object.
    Engine::SceneObject* GetPoolableObjectInstance(Engine::SceneObject& destination,
                                                   Engine::SceneObject* poolDestination = nullptr);
    Engine::SceneObject* GetPoolableObjectInstance();

    // Gives an instance back: it resets itself (OnStoreToPool), is deactivated and goes under the
    // pool destination. Null and already idle instances are ignored.
    void StorePoolableInstance(IPoolableObject* instance);
    // Gives back every instance in use.
    void StoreAll();

    [[deprecated("Destroying an instance defeats the purpose of a pool: reset it for later use in "
                 "OnStoreToPool and give it back instead")]] void
    DestroyInstance(IPoolableObject* instance);
    [[deprecated("Removing an instance defeats the purpose of a pool: reset it for later use in "
                 "OnStoreToPool and give it back instead")]] void
    RemoveInstance(IPoolableObject* instance);

    // True when every idle instance is alive and passes its own check; on a fault with autoClean,
    // cleans the pool and refills it. Instances in use are not examined.
    bool CheckIntegrity(bool autoClean);
    // Drops dead idle entries and destroys idle instances that fail their check; optionally starts
    // refilling up to DefaultInstanceCount.
    void CleanObjectPool(bool repopulateToDefaultCount);

    std::size_t IdleCount() const { return objectsInPool.size(); }
    std::size_t InUseCount() const { return objectsInUse.size(); }

protected:
    void Awake() override;
    void Start() override;

private:
    using Handle = Engine::Ref<IPoolableObject>;

    IPoolableObject* instantiatePoolable();
    IPoolableObject* getInstanceFromPool();
    Engine::Routine InstantiateDefaultCount();
    Engine::Routine DesinstantiateToDefaultCount();
    void StabilizeInstanceCount();

    Engine::SceneObject& PoolParent() const;
    std::size_t TotalCount() const { return objectsInPool.size() + objectsInUse.size(); }
    std::size_t DefaultCount() const {
        return DefaultInstanceCount > 0 ? static_cast<std::size_t>(DefaultInstanceCount) : 0;
    }

    std::shared_ptr<const Engine::Template> poolableObjectTemplate;
    std::vector<Handle> objectsInPool;
    std::vector<Handle> objectsInUse;
    Engine::Ref<Engine::SceneObject> poolDestination;
    Engine::RoutineHandle runningRoutine;
};
