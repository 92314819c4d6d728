#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "pool/IPoolableObject.h"

namespace Quorvel::Animation {

// What the flat and the 3D animated card share as objects of a pool: nothing to do on the pool's
// calls, always whole, and the reset mark and the pool they are given kept as they are.
class PooledAnimationCard : public Engine::Behaviour, public IPoolableObject {
public:
    // --- IPoolableObject
    void OnInstantiatedInPool() override {}
    void OnGetFromPool() override {}
    void OnStoreToPool() override {}
    bool CheckIntegrity() override { return true; }
    bool IsReset() const override { return isReset; }
    void SetIsReset(bool value) override { isReset = value; }
    Engine::SceneObject* sceneObjectRef() const override { return &Object(); }
    Engine::Ref<::ObjectPool> GetObjectPool() const override { return objectPool; }
    void SetObjectPool(Engine::Ref<::ObjectPool> pool) override { objectPool = pool; }

private:
    bool isReset = false;
    Engine::Ref<::ObjectPool> objectPool;
};

} // namespace Quorvel::Animation
