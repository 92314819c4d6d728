/*
 * Checks the life of pooled cards: how the reserve fills, how cards are handed out and given back,
 * how surplus ones are trimmed, and what happens to faulty ones. Cards move between an idle list
 * and an in-use set, and the tests follow both counts together with the hook counters on the card.
 * Filling, trimming and the end of a destruction take frames, whereas handing out, giving back and
 * creating on demand happen within the call. Many checks therefore depend on exactly how many
 * frames have run.
 */
#include <gtest/gtest.h>

#include <string>
#include <typeindex>
#include <vector>

#include "PoolTestSupport.h"
#include "platform/Log.h"

using Engine::Ref;
using Engine::SceneObject;
using PoolTest::AsCard;
using PoolTest::CardTemplate;
using PoolTest::PoolScene;
using PoolTest::TestCard;

namespace {

// Entry i is the idle count after frame i + 1 of this call, which lets a test compare the pace of
// a change and not just its result.
std::vector<std::size_t> IdleCountsOverFrames(PoolScene& s, const ObjectPool& pool, int frames) {
    std::vector<std::size_t> counts;
    for (int i = 0; i < frames; ++i) {
        s.Scene.Frame();
        counts.push_back(pool.IdleCount());
    }
    return counts;
}

} // namespace

TEST(ObjectPool, FillsItsReserveOneInstancePerFrameAfterItsFirstFrames) {
    struct Case {
        int Count;
        std::vector<std::size_t> IdleAfterFrame; // frames 1 (the pool's first) to 9
    };
    // For a reserve of 3 the first four frames create nothing, then frames 5, 6 and 7 add one each
    // and the count stays at 3. A reserve of 0 never creates any.
    for (const Case& c : {Case{3, {0, 0, 0, 0, 1, 2, 3, 3, 3}}, Case{5, {0, 0, 0, 0, 1, 2, 3, 4, 5}},
                          Case{0, {0, 0, 0, 0, 0, 0, 0, 0, 0}}}) {
        PoolScene s;
        ObjectPool& pool = s.MakePool(CardTemplate(), c.Count);
        EXPECT_EQ(IdleCountsOverFrames(s, pool, 9), c.IdleAfterFrame) << c.Count;
        s.Frames(20);
        EXPECT_EQ(pool.IdleCount(), static_cast<std::size_t>(c.Count));
        EXPECT_TRUE(s.Scene.Routines().Empty()) << "the filling routine ends once the reserve is full";

        ASSERT_EQ(pool.Object().ChildCount(), static_cast<std::size_t>(c.Count));
        for (std::size_t i = 0; i < pool.Object().ChildCount(); ++i) {
            auto* card = pool.Object().Child(i).GetComponent<TestCard>();
            ASSERT_NE(card, nullptr);
            EXPECT_EQ(card->Instantiated, 1);
            // Creation runs the instantiation hook but not the hand-out hook, so a reserve card
            // has yet to be got.
            EXPECT_EQ(card->Got, 0);
            EXPECT_EQ(card->GetObjectPool().Get(), &pool);
            EXPECT_TRUE(card->Object().ActiveSelf()) << "the pool does not hide what it creates";
        }
    }
}

TEST(ObjectPool, HandsOutLastInFirstOutAndCreatesOnDemandWithoutRefilling) {
    PoolScene s;
    ObjectPool& pool = s.MakePool(CardTemplate());
    s.Frames(10);
    ASSERT_EQ(pool.IdleCount(), 3u);
    // Instances are added as children in order of creation, so the last child is on top of the
    // idle list.
    SceneObject& newest = pool.Object().Child(2);

    std::vector<TestCard*> cards;
    // One more than the reserve holds, so the fourth call finds it empty.
    for (int i = 0; i < 4; ++i) {
        cards.push_back(AsCard(pool.GetPoolableInstance(s.Column)));
        ASSERT_NE(cards.back(), nullptr);
    }
    EXPECT_EQ(&cards[0]->Object(), &newest);
    EXPECT_EQ(cards[3]->Instantiated, 1) << "the fourth is created on the spot";
    EXPECT_EQ(pool.IdleCount(), 0u);
    EXPECT_EQ(pool.InUseCount(), 4u);
    for (TestCard* card : cards) {
        EXPECT_EQ(card->Got, 1);
        // The card is already active and under its new parent when its hook runs, so the hook can
        // rely on both.
        EXPECT_TRUE(card->ActiveWhenGot);
        EXPECT_EQ(card->ParentWhenGot, &s.Column);
        EXPECT_EQ(card->GetObjectPool().Get(), &pool);
    }

    s.Frames(10);
    EXPECT_EQ(pool.IdleCount(), 0u) << "handing out does not refill the reserve";

    for (TestCard* card : cards) {
        // Given back in the order 0 to 3, which leaves cards[3] on top for the next hand-out.
        pool.StorePoolableInstance(card);
        EXPECT_EQ(card->Stored, 1);
        EXPECT_TRUE(card->ActiveWhenStored) << "reset before it is hidden";
        EXPECT_FALSE(card->ResetWhenStored) << "the reset flag is cleared before the reset";
        EXPECT_FALSE(card->Object().ActiveSelf());
        EXPECT_EQ(card->Object().Parent(), &pool.Object());
    }
    // The card created on demand is kept too, so the idle count ends one above the reserve of 3.
    EXPECT_EQ(pool.IdleCount(), 4u);
    EXPECT_EQ(pool.InUseCount(), 0u);
    EXPECT_EQ(pool.GetPoolableInstance(s.Column), cards[3]) << "the last given back is reused first";
}

TEST(ObjectPool, InstancesInUseCountTowardTheReserve) {
    PoolScene s;
    ObjectPool& pool = s.MakePool(CardTemplate());
    // Two frames are too few for filling to have begun, so the card below is created on demand.
    s.Frames(2);
    ASSERT_NE(pool.GetPoolableInstance(s.Column), nullptr);
    s.Frames(20);
    EXPECT_EQ(pool.InUseCount(), 1u);
    // The card in use fills one of the three places, so only two more are created.
    EXPECT_EQ(pool.IdleCount(), 2u);

    // Taken while the reserve is being built: the creations on demand end the filling.
    PoolScene t;
    ObjectPool& filling = t.MakePool(CardTemplate());
    t.Frames(5);
    ASSERT_EQ(filling.IdleCount(), 1u);
    // The first call takes the one idle card and the other two create theirs, so three are in use
    // and the reserve of 3 counts as complete.
    for (int i = 0; i < 3; ++i) {
        ASSERT_NE(filling.GetPoolableInstance(t.Column), nullptr);
    }
    t.Frames(20);
    EXPECT_EQ(filling.IdleCount() + filling.InUseCount(), 3u);
}

TEST(ObjectPool, GivingBackTwiceOrNothingIsIgnored) {
    PoolScene s;
    // With a reserve of 0 the only card is the one created below, so the counts are exact.
    ObjectPool& pool = s.MakePool(CardTemplate(), 0);
    s.Frames(1);
    TestCard* card = AsCard(pool.GetPoolableInstance(s.Column));
    ASSERT_NE(card, nullptr);
    pool.StorePoolableInstance(card);
    // If this were stored again, the same card would be idle twice and could go to two users at
    // once.
    pool.StorePoolableInstance(card);
    pool.StorePoolableInstance(nullptr);
    EXPECT_EQ(pool.IdleCount(), 1u);
    EXPECT_EQ(pool.InUseCount(), 0u);
    EXPECT_EQ(card->Stored, 1);
}

TEST(ObjectPool, IdleInstancesGoUnderTheDestinationOfTheLastHandOut) {
    PoolScene s;
    ObjectPool& pool = s.MakePool(CardTemplate(), 0);
    s.Frames(1);
    Ref<SceneObject> shelf(&s.Scene.CreateObject("Shelf"));

    // The second argument is where the card goes when it is given back, in place of the pool's own
    // object.
    IPoolableObject* first = pool.GetPoolableInstance(s.Column, shelf.Get());
    pool.StorePoolableInstance(first);
    EXPECT_EQ(first->sceneObjectRef()->Parent(), shelf.Get());

    // Hands out the same card again, as it is the only idle one. It then hangs under the column,
    // so it survives the destruction of the shelf.
    IPoolableObject* second = pool.GetPoolableInstance(s.Column, shelf.Get());
    s.Scene.Destroy(*shelf);
    s.Frames(1);
    // The fallback is only put to the test if the shelf is really gone by now.
    ASSERT_FALSE(shelf);
    pool.StorePoolableInstance(second);
    EXPECT_EQ(second->sceneObjectRef()->Parent(), &pool.Object()) << "a destination that is gone falls back";

    // This variant returns the scene object instead of the poolable interface but draws on the
    // same idle list, so the card comes back once more.
    SceneObject* third = pool.GetPoolableObjectInstance(s.Column);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third, second->sceneObjectRef());
    EXPECT_EQ(third->Parent(), &s.Column);
}

TEST(ObjectPool, StoreAllGivesBackEveryInstanceInUse) {
    PoolScene s;
    ObjectPool& pool = s.MakePool(CardTemplate(), 0);
    s.Frames(1);
    std::vector<TestCard*> cards;
    for (int i = 0; i < 5; ++i) {
        cards.push_back(AsCard(pool.GetPoolableInstance(s.Column)));
    }
    pool.StoreAll();
    EXPECT_EQ(pool.InUseCount(), 0u);
    EXPECT_EQ(pool.IdleCount(), 5u);
    // Giving back also moves the cards out of the column, so none stays behind there.
    EXPECT_EQ(s.Column.ChildCount(), 0u);
    for (TestCard* card : cards) {
        EXPECT_EQ(card->Stored, 1);
    }
}

TEST(ObjectPool, StabilisationTrimsSurplusIdleInstancesOnePerFrameAtTheMinuteTick) {
    for (bool stabilise : {true, false}) {
        PoolScene s;
        ObjectPool& pool = s.MakePool(CardTemplate(), 3, stabilise);
        s.Frames(10);
        // Held as Refs because trimmed cards are destroyed, and the test asks later which ones
        // still live.
        std::vector<Ref<TestCard>> cards;
        // Three come from the reserve and seven are created on demand.
        for (int i = 0; i < 10; ++i) {
            cards.emplace_back(AsCard(pool.GetPoolableInstance(s.Column)));
        }
        // Cards 0 to 7 go back in that order, so card 0 has been idle longest; 8 and 9 stay in
        // use.
        for (int i = 0; i < 8; ++i) {
            pool.StorePoolableInstance(cards[static_cast<std::size_t>(i)].Get());
        }
        ASSERT_EQ(pool.IdleCount(), 8u);

        // The pool's first frame was frame 1; the call is due 60 s of 1/60 s steps later.
        while (s.Scene.Clock().FrameCount() < 3601) {
            s.Scene.Frame();
        }
        EXPECT_EQ(pool.IdleCount(), 8u);
        // Trimming goes down to 3 idle cards, so five of the eight go, one per frame. The two in
        // use are not counted here, unlike when the reserve is filled.
        std::vector<std::size_t> expected =
            stabilise ? std::vector<std::size_t>{7, 6, 5, 4, 3, 3, 3} : std::vector<std::size_t>(7, 8);
        EXPECT_EQ(IdleCountsOverFrames(s, pool, 7), expected) << stabilise;

        for (std::size_t i = 0; i < cards.size(); ++i) {
            bool trimmed = stabilise && i < 5; // the longest idle go first
            EXPECT_EQ(static_cast<bool>(cards[i]), !trimmed) << i;
        }
        EXPECT_EQ(pool.InUseCount(), 2u);
        EXPECT_TRUE(cards[8]->Object().ActiveSelf());
        EXPECT_TRUE(cards[9]->Object().ActiveSelf());

        // The next tick finds nothing to trim.
        s.Frames(3700);
        EXPECT_EQ(pool.IdleCount(), stabilise ? 3u : 8u);
    }
}

TEST(ObjectPool, CheckIntegrityReportsAndOptionallyCleansFaultyIdleInstances) {
    enum class Fault { DestroyedObject, FailedCheck };
    for (Fault fault : {Fault::DestroyedObject, Fault::FailedCheck}) {
        PoolScene s;
        ObjectPool& pool = s.MakePool(CardTemplate());
        s.Frames(10);
        ASSERT_TRUE(pool.CheckIntegrity(false));
        // The middle card, so that the check has to look past the top of the idle list.
        Ref<SceneObject> faulty(&pool.Object().Child(1));
        if (fault == Fault::DestroyedObject) {
            s.Scene.Destroy(*faulty);
        } else {
            // Makes the card's own check fail while its object stays alive, the other way to be
            // faulty.
            faulty->GetComponent<TestCard>()->Sound = false;
        }
        s.Frames(1);

        EXPECT_FALSE(pool.CheckIntegrity(false));
        s.Frames(10);
        EXPECT_EQ(pool.IdleCount(), 3u) << "a check without cleaning changes nothing";
        // Only the card whose object was destroyed is gone; the unsound one is reported and left
        // in place.
        EXPECT_EQ(static_cast<bool>(faulty), fault == Fault::FailedCheck);

        // The result tells what was found, not what is left, so it is false even though this call
        // cleans up.
        EXPECT_FALSE(pool.CheckIntegrity(true));
        // The faulty entry leaves the idle list at once, although its object may last until the
        // end of the frame.
        EXPECT_EQ(pool.IdleCount(), 2u);
        s.Frames(1);
        EXPECT_FALSE(faulty) << "an instance that fails its check is destroyed";
        s.Frames(10);
        EXPECT_EQ(pool.IdleCount(), 3u) << "cleaning refills the reserve";
        EXPECT_TRUE(pool.CheckIntegrity(false));
    }
}

TEST(ObjectPool, IdleInstancesDestroyedBehindItsBackAreNotHandedOut) {
    PoolScene s;
    ObjectPool& pool = s.MakePool(CardTemplate());
    s.Frames(10);
    Ref<SceneObject> newest(&pool.Object().Child(2));
    Ref<SceneObject> middle(&pool.Object().Child(1));
    s.Scene.Destroy(*newest);
    s.Frames(1);

    // The top entry is dead, so the pool discards it and goes on to the next one down.
    IPoolableObject* got = pool.GetPoolableInstance(s.Column);
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->sceneObjectRef(), middle.Get());
    EXPECT_EQ(pool.InUseCount(), 1u) << "the dead entry is dropped, not counted as in use";
    EXPECT_EQ(pool.IdleCount(), 1u);

    // Destroyed in this very frame: still there until its end, but not handed out.
    s.Scene.Destroy(pool.Object().Child(0));
    IPoolableObject* fresh = pool.GetPoolableInstance(s.Column);
    ASSERT_NE(fresh, nullptr);
    // The doomed card was skipped and a new one created. Handing it out would have given the
    // caller a card that vanishes at the end of the frame.
    EXPECT_FALSE(fresh->sceneObjectRef()->IsDestroyPending());
    EXPECT_EQ(AsCard(fresh)->Got, 1);
    s.Frames(1);
    // The middle card and the fresh one; the destroyed card was never counted as in use.
    EXPECT_EQ(pool.InUseCount(), 2u);
    EXPECT_EQ(s.Column.ChildCount(), 2u);
}

TEST(ObjectPool, TemplateTypeAndCreationFailures) {
    auto bare = std::make_shared<const Engine::Template>("Bare", [](SceneObject&) {});
    // Declares a poolable root but its builder forgets to add it.
    auto broken = Engine::Template::Make<TestCard>("Broken", [](SceneObject&) {});
    struct Case {
        std::shared_ptr<const Engine::Template> From;
        bool HasType;
    };
    // No template, a template without a card type, and one whose declared type is not met by what
    // it builds. The type is read from the declaration, so the last case has one although creation
    // fails.
    for (const Case& c : {Case{nullptr, false}, Case{bare, false}, Case{broken, true}}) {
        PoolScene s;
        Platform::LogCapture log;
        ObjectPool& pool = s.MakePool(c.From);
        EXPECT_EQ(pool.GetTemplateType().has_value(), c.HasType);
        s.Frames(1);
        // Taken after the first frame as the baseline for finding leftover clones.
        std::size_t objects = s.Scene.ObjectCount();

        EXPECT_EQ(pool.GetPoolableInstance(s.Column), nullptr);
        EXPECT_EQ(pool.GetPoolableObjectInstance(s.Column), nullptr);
        // One error for each of the two calls above, since every failed attempt on demand is
        // reported.
        EXPECT_EQ(log.Count(Platform::LogLevel::Error, "ObjectPool.instantiatePoolable : "), 2);
        EXPECT_TRUE(log.Contains("not instantiated"));
        s.Frames(20);
        // With a template the filling routine tries once and adds a third error. Without one it
        // adds none, so the count stays at 2.
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), c.From ? 3 : 2)
            << "the filling routine gives up at its first failure";
        EXPECT_EQ(s.Scene.ObjectCount(), objects) << "no failed clone is left behind";
        EXPECT_EQ(pool.IdleCount() + pool.InUseCount(), 0u);
    }

    // The working counterpart: the type reported is that of the card the template declares.
    PoolScene s;
    ObjectPool& pool = s.MakePool(CardTemplate<PoolTest::TrailCard>());
    ASSERT_TRUE(pool.GetTemplateType().has_value());
    EXPECT_EQ(*pool.GetTemplateType(), std::type_index(typeid(PoolTest::TrailCard)));
}
