#pragma once

#include <memory>
#include <string>

#include "engine/EngineTestSupport.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "pool/IPoolableObject.h"
#include "pool/ObjectPool.h"

namespace PoolTest {

// A poolable card that counts the pool's calls and notes the state of its object at each of them.
class TestCard : public Engine::Behaviour, public IPoolableObject {
public:
    int Instantiated = 0;
    int Got = 0;
    int Stored = 0;
    bool Sound = true;
    bool Reset = true;
    bool ActiveWhenGot = false;
    Engine::SceneObject* ParentWhenGot = nullptr;
    bool ActiveWhenStored = false;
    bool ResetWhenStored = true;
    Engine::Ref<ObjectPool> Pool;

    void OnInstantiatedInPool() override { ++Instantiated; }
    void OnGetFromPool() override {
        ++Got;
        ActiveWhenGot = Object().ActiveSelf();
        ParentWhenGot = Object().Parent();
    }
    void OnStoreToPool() override {
        ++Stored;
        ActiveWhenStored = Object().ActiveSelf();
        ResetWhenStored = Reset;
    }
    bool CheckIntegrity() override { return Sound; }
    bool IsReset() const override { return Reset; }
    void SetIsReset(bool value) override { Reset = value; }
    Engine::SceneObject* sceneObjectRef() const override { return &Object(); }
    Engine::Ref<ObjectPool> GetObjectPool() const override { return Pool; }
    void SetObjectPool(Engine::Ref<ObjectPool> pool) override { Pool = pool; }
};

// Two more card kinds, for pools told apart by type.
class TrailCard : public TestCard {};
class StageCard : public TestCard {};

template <class TCard = TestCard>
std::shared_ptr<const Engine::Template> CardTemplate(std::string name = "Card") {
    return Engine::Template::Make<TCard>(std::move(name),
                                         [](Engine::SceneObject& root) { root.AddComponent<TCard>(); });
}

inline TestCard* AsCard(IPoolableObject* instance) {
    return dynamic_cast<TestCard*>(instance);
}

// A headless scene on a fixed step with a place to put pools and one to put handed-out cards.
struct PoolScene : EngineTest::FixedScene {
    Engine::SceneObject& Pools = Scene.CreateObject("Pools");
    Engine::SceneObject& Column = Scene.CreateObject("Column");

    // Built as the scene builder does: the settings are in place before the pool wakes up.
    ObjectPool& MakePool(std::shared_ptr<const Engine::Template> from, int count = 3, bool stabilise = false,
                         const char* name = "CardPool", Engine::SceneObject* parent = nullptr) {
        Engine::BuildScope scope(Scene);
        ObjectPool& pool =
            Scene.CreateObject(name, parent != nullptr ? parent : &Pools).AddComponent<ObjectPool>();
        pool.SetPoolableTemplate(std::move(from));
        pool.DefaultInstanceCount = count;
        pool.UseInstanceCountStabilization = stabilise;
        return pool;
    }
};

} // namespace PoolTest
