/*
 * Checks how the registry indexes its pools by card type and by name, settles clashes, keeps a
 * single instance and passes an integrity check on to its pools. MakeRegistry builds a registry
 * with child pools and hands it their list; the index is built in the first frame, so a test runs
 * at least one before it expects a lookup to succeed. Pools fill over several frames, which is why
 * the integrity test waits longer.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "PoolTestSupport.h"
#include "manager/ObjectPoolManager.h"
#include "platform/Log.h"

using Engine::Ref;
using Engine::SceneObject;
using PoolTest::CardTemplate;
using PoolTest::PoolScene;
using PoolTest::StageCard;
using PoolTest::TestCard;
using PoolTest::TrailCard;
using Quorvel::Manager::ObjectPoolManager;

namespace {

// Describes one pool to build. Names and templates may repeat within a list, which is how the
// clash test is set up.
struct PoolSetup {
    const char* Name;
    std::shared_ptr<const Engine::Template> From;
};

// The registry and its pools, built as the scene builder does: pools are children of the
// registry's object and listed in the given order.
struct Registry {
    ObjectPoolManager* Manager = nullptr;
    // In the order of the setups, so Pools[i] belongs to setups[i]. These are plain pointers and
    // dangle once the pool's object is destroyed.
    std::vector<ObjectPool*> Pools;
};

Registry MakeRegistry(PoolScene& s, const std::vector<PoolSetup>& setups,
                      const char* name = "ObjectPoolManager") {
    Engine::BuildScope scope(s.Scene);
    Registry r;
    SceneObject& object = s.Scene.CreateObject(name);
    r.Manager = &object.AddComponent<ObjectPoolManager>();
    std::vector<Ref<ObjectPool>> pools;
    for (const PoolSetup& setup : setups) {
        // A reserve of 3 without stabilisation. The registry's object is passed as parent, so
        // destroying it takes the pools along.
        r.Pools.push_back(&s.MakePool(setup.From, 3, false, setup.Name, &object));
        pools.emplace_back(r.Pools.back());
    }
    // Has to happen before the first frame, when the list is indexed.
    r.Manager->SetObjectsPool(std::move(pools));
    return r;
}

} // namespace

TEST(ObjectPoolManager, FindsEachPoolByItsCardTypeAndName) {
    PoolScene s;
    Platform::LogCapture log;
    // A template that declares no card type, so its pool has nothing to be indexed under but its
    // name.
    auto bare = std::make_shared<const Engine::Template>("Bare", [](SceneObject&) {});
    Registry r = MakeRegistry(s, {{"CardViewPool", CardTemplate<TestCard>()},
                                  {"TrailPool", CardTemplate<TrailCard>()},
                                  {"StagePool", CardTemplate<StageCard>()},
                                  {"BarePool", bare}});
    EXPECT_EQ(ObjectPoolManager::Instance(), r.Manager);
    EXPECT_EQ(r.Manager->GetObjectPool<TestCard>(), nullptr) << "nothing is indexed before the first frame";

    s.Frames(1);
    EXPECT_EQ(r.Manager->GetObjectPool<TestCard>(), r.Pools[0]);
    EXPECT_EQ(r.Manager->GetObjectPool<TrailCard>(), r.Pools[1]);
    EXPECT_EQ(r.Manager->GetObjectPool(std::type_index(typeid(StageCard))), r.Pools[2]);
    // A type no pool holds gives null and, as the warning count below shows, no warning.
    EXPECT_EQ(r.Manager->GetObjectPool<int>(), nullptr);
    EXPECT_EQ(r.Manager->GetObjectPool("TrailPool"), r.Pools[1]);
    EXPECT_EQ(r.Manager->GetObjectPool("BarePool"), r.Pools[3]) << "a pool without a type is found by name";
    EXPECT_EQ(r.Manager->GetObjectPool("NoSuchPool"), nullptr);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 0);

    // The pool was indexed while alive, so the lookup has to notice that its entry has died.
    s.Scene.Destroy(r.Pools[1]->Object());
    s.Frames(1);
    EXPECT_EQ(r.Manager->GetObjectPool<TrailCard>(), nullptr) << "a pool that is gone is not handed out";
}

TEST(ObjectPoolManager, TheFirstPoolWinsATypeOrANameAndEachLaterOneIsWarnedAbout) {
    PoolScene s;
    Platform::LogCapture log;
    // Pools 1 and 3 repeat the card type of pool 0, and pool 2 repeats its name.
    Registry r = MakeRegistry(s, {{"Cards", CardTemplate<TestCard>()},
                                  {"MoreCards", CardTemplate<TestCard>()},
                                  {"Cards", CardTemplate<TrailCard>()},
                                  {"EvenMoreCards", CardTemplate<TestCard>()}});
    s.Frames(1);
    EXPECT_EQ(r.Manager->GetObjectPool<TestCard>(), r.Pools[0]);
    // Types and names are indexed separately: pool 2 loses its name to pool 0 but keeps its type,
    // while pool 1 loses its type and keeps its name.
    EXPECT_EQ(r.Manager->GetObjectPool<TrailCard>(), r.Pools[2]);
    EXPECT_EQ(r.Manager->GetObjectPool("Cards"), r.Pools[0]);
    EXPECT_EQ(r.Manager->GetObjectPool("MoreCards"), r.Pools[1]);

    std::vector<std::string> warnings;
    for (const auto& line : log.Lines()) {
        if (line.Level == Platform::LogLevel::Warning) {
            warnings.push_back(line.Text);
        }
    }
    // In list order the name clash of pool 2 would come between the two type clashes. It comes
    // last because all types are indexed before the names.
    EXPECT_EQ(warnings, (std::vector<std::string>{"object_pool_manager_object_type_exist",
                                                  "object_pool_manager_object_type_exist",
                                                  "object_pool_manager_object_name_exist"}));
}

TEST(ObjectPoolManager, ASecondRegistryRemovesItself) {
    PoolScene s;
    Registry first = MakeRegistry(s, {{"Cards", CardTemplate<TestCard>()}});
    s.Frames(1);
    // Declared outside the block as Refs, because the plain pointers in r must not be used once
    // the second registry has removed itself.
    Ref<ObjectPoolManager> second;
    Ref<ObjectPool> secondPool;
    {
        Registry r = MakeRegistry(s, {{"OtherCards", CardTemplate<TrailCard>()}}, "LaterRegistry");
        second = Ref<ObjectPoolManager>(r.Manager);
        secondPool = Ref<ObjectPool>(r.Pools[0]);
    }
    // The later registry does not take over the instance even before the frame in which it goes.
    EXPECT_EQ(ObjectPoolManager::Instance(), first.Manager);
    s.Frames(1);
    EXPECT_FALSE(second);
    EXPECT_FALSE(secondPool) << "its pools go with its object";
    EXPECT_EQ(s.Scene.Find("LaterRegistry"), nullptr);
    EXPECT_EQ(ObjectPoolManager::Instance(), first.Manager);
    EXPECT_EQ(first.Manager->GetObjectPool<TestCard>(), first.Pools[0]);

    // Once the registry that holds the instance is destroyed, the instance becomes null instead of
    // dangling.
    s.Scene.Destroy(first.Manager->Object());
    s.Frames(1);
    EXPECT_EQ(ObjectPoolManager::Instance(), nullptr);
}

TEST(ObjectPoolManager, CheckObjectPoolsIntegrityCleansAndRefillsEveryPool) {
    PoolScene s;
    Registry r =
        MakeRegistry(s, {{"Cards", CardTemplate<TestCard>()}, {"Trails", CardTemplate<TrailCard>()}});
    // Enough for a reserve of 3, whose instances arrive in frames 5, 6 and 7.
    s.Frames(10);
    for (ObjectPool* pool : r.Pools) {
        ASSERT_EQ(pool->IdleCount(), 3u);
        s.Scene.Destroy(pool->Object().Child(0));
    }
    // Completes the destruction, so that each pool now holds one dead idle entry.
    s.Frames(1);
    r.Manager->CheckObjectPoolsIntegrity();
    for (ObjectPool* pool : r.Pools) {
        // Dead entries are dropped during the call, while the replacements come one per frame
        // later; hence 2 now and 3 after more frames.
        EXPECT_EQ(pool->IdleCount(), 2u);
    }
    s.Frames(10);
    for (ObjectPool* pool : r.Pools) {
        EXPECT_EQ(pool->IdleCount(), 3u);
        // Passing false only reports, so this confirms the state without altering it.
        EXPECT_TRUE(pool->CheckIntegrity(false));
    }
}
