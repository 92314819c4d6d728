#include "content/PoolRegistryBuilder.h"

#include "content/CardViewTemplate.h"
#include "content/SceneValues.h"

namespace Content {

PoolRegistryBuilder::Pools PoolRegistryBuilder::Build(Engine::Scene& scene) {
    Pools pools;
    Engine::SceneObject& registryObject = scene.CreateObject("ObjectPoolManager");
    auto& registry = registryObject.AddComponent<Quorvel::Manager::ObjectPoolManager>();

    Engine::SceneObject& poolObject = scene.CreateObject("CardViewPool", &registryObject);
    auto& cardViews = poolObject.AddComponent<ObjectPool>();
    pools.CardViewTemplate = CardViewTemplate::Make();
    cardViews.SetPoolableTemplate(pools.CardViewTemplate);
    // Enough for the columns and the fan of a usual game: steady play never clones a card.
    cardViews.DefaultInstanceCount = SceneValues::CARD_VIEW_POOL_SIZE;
    cardViews.UseInstanceCountStabilization = false;

    registry.SetObjectsPool({Engine::Ref<ObjectPool>(&cardViews)});
    pools.Registry = &registry;
    pools.CardViews = &cardViews;
    return pools;
}

} // namespace Content
