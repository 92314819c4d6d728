/*
 * Creates a registry object with three pools as its children, then hands back references to all of
 * them in one result. Each pool gets its template, its instance count and its stabilization
 * setting before the registry receives the list. The card view pool is set up directly, because
 * its template is also returned; the two animation pools share one helper.
 */
#include "content/PoolRegistryBuilder.h"

#include "content/CardViewTemplate.h"
#include "content/SceneValues.h"
#include "content/animations/AnimatedCards.h"

namespace Content {

PoolRegistryBuilder::Pools PoolRegistryBuilder::Build(Engine::Scene& scene) {
    Pools pools;
    Engine::SceneObject& registryObject = scene.CreateObject("ObjectPoolManager");
    auto& registry = registryObject.AddComponent<Quorvel::Manager::ObjectPoolManager>();

    Engine::SceneObject& poolObject = scene.CreateObject("CardViewPool", &registryObject);
    auto& cardViews = poolObject.AddComponent<ObjectPool>();
    // Kept in the result too, so that the caller holds the same template the pool clones from.
    pools.CardViewTemplate = CardViewTemplate::Make();
    cardViews.SetPoolableTemplate(pools.CardViewTemplate);
    // Enough for the columns and the fan of a usual game: steady play never clones a card.
    cardViews.DefaultInstanceCount = SceneValues::CARD_VIEW_POOL_SIZE;
    cardViews.UseInstanceCountStabilization = false;

    // Makes a configured child pool of the registry; `from` is moved into it.
    auto animatedPool = [&](const char* name, std::shared_ptr<const Engine::Template> from, int count) {
        auto& pool = scene.CreateObject(name, &registryObject).AddComponent<ObjectPool>();
        pool.SetPoolableTemplate(std::move(from));
        pool.DefaultInstanceCount = count;
        pool.UseInstanceCountStabilization = false;
        return Engine::Ref<ObjectPool>(&pool);
    };
    pools.AnimationCards = animatedPool("CardInAnimationPool", AnimatedCards::FlatCardTemplate(),
                                        SceneValues::ANIMATION_CARD_POOL_SIZE);
    pools.Cards3D =
        animatedPool("Card3DPool", AnimatedCards::Card3DTemplate(), SceneValues::CARD_3D_POOL_SIZE);

    registry.SetObjectsPool({Engine::Ref<ObjectPool>(&cardViews), pools.AnimationCards, pools.Cards3D});
    pools.Registry = &registry;
    pools.CardViews = &cardViews;
    return pools;
}

} // namespace Content
