#pragma once

#include "engine/core/Ref.h"

namespace Engine {
class SceneObject;
}
class ObjectPool;

// What a pooled card object offers its pool. The pool tells the object when it is created, handed
// out and given back, and asks it whether it is still usable; each implementation keeps its own
// reset logic in OnStoreToPool.
class IPoolableObject {
public:
    virtual ~IPoolableObject() = default;

    // Once, right after the pool has created the instance.
    virtual void OnInstantiatedInPool() = 0;
    // Each time the instance is handed out, after it has been placed and activated.
    virtual void OnGetFromPool() = 0;
    // Each time the instance is given back, before it is deactivated: reset here.
    virtual void OnStoreToPool() = 0;
    // True while the instance is still usable.
    virtual bool CheckIntegrity() = 0;

    virtual bool IsReset() const = 0;
    virtual void SetIsReset(bool value) = 0;

    // The scene object that carries the instance (the one that is activated, moved and destroyed);
    // nullptr once it is gone.
    virtual Engine::SceneObject* sceneObjectRef() const = 0;

    virtual Engine::Ref<::ObjectPool> GetObjectPool() const = 0;
    virtual void SetObjectPool(Engine::Ref<::ObjectPool> pool) = 0;
};
