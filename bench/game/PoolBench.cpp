/*
 * Times a round trip through ObjectPool: a column's worth of cards is taken out, then all of them
 * are stored again. The pooled component has empty hooks, so the result is the cost of the pool
 * and the scene, not of any card logic. Frames run before the timed loop to warm the pool, and
 * each pass gives back all that it took, so the next can start from a full pool.
 */
#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "pool/IPoolableObject.h"
#include "pool/ObjectPool.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// The least a pooled card does: remembers its pool.
class BenchCard : public Engine::Behaviour, public IPoolableObject {
public:
    void OnInstantiatedInPool() override {}
    void OnGetFromPool() override {}
    void OnStoreToPool() override {}
    // Always true, so a card is never reported as broken.
    bool CheckIntegrity() override { return true; }
    bool IsReset() const override { return reset; }
    void SetIsReset(bool value) override { reset = value; }
    Engine::SceneObject* sceneObjectRef() const override { return &Object(); }
    Engine::Ref<ObjectPool> GetObjectPool() const override { return pool; }
    void SetObjectPool(Engine::Ref<ObjectPool> value) override { pool = value; }

private:
    // A new card counts as reset before its first use; after that the flag changes only through
    // SetIsReset().
    bool reset = true;
    Engine::Ref<ObjectPool> pool;
};

} // namespace

// A column redrawn from a warm pool: every card taken out, then every card given back.
static void BM_PoolHandOutAndStore(benchmark::State& state) {
    const auto cards = static_cast<std::size_t>(state.range(0));
    Engine::Scene scene;
    scene.Clock().SetFixedStep(1.0 / 60.0);
    auto cardTemplate = Engine::Template::Make<BenchCard>(
        "Card", [](Engine::SceneObject& root) { root.AddComponent<BenchCard>(); });
    ObjectPool* pool = nullptr;
    {
        Engine::BuildScope scope(scene);
        pool = &scene.CreateObject("CardPool").AddComponent<ObjectPool>();
        pool->SetPoolableTemplate(cardTemplate);
        pool->DefaultInstanceCount = static_cast<int>(cards);
    }
    Engine::SceneObject& column = scene.CreateObject("Column");
    // Ten frames more than there are cards: 23 for 13, 62 for 52.
    for (int i = 0; i < static_cast<int>(cards) + 10; ++i) {
        scene.Frame();
    }
    std::vector<IPoolableObject*> taken;
    // Reserved once, and clear() keeps the capacity, so the vector does not allocate in the timed
    // loop.
    taken.reserve(cards);
    for (auto _ : state) {
        for (std::size_t i = 0; i < cards; ++i) {
            taken.push_back(pool->GetPoolableInstance(column));
        }
        // Storing starts only when all are out, so a pass needs that many different instances at
        // once.
        for (IPoolableObject* card : taken) {
            pool->StorePoolableInstance(card);
        }
        taken.clear();
    }
    // One item is one card taken and stored.
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(cards));
}
BENCHMARK(BM_PoolHandOutAndStore)->Arg(13)->Arg(52)->Unit(benchmark::kMicrosecond);
