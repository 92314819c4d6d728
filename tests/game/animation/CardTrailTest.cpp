/*
 * Drives the card trails frame by frame and checks where the cards go, what the modifiers hear and
 * what the pools hold. Tests move the head and run a frame; the trail records the head's pose
 * every few frames, puts card i between recorded poses i + 1 and i, and borrows its cards from the
 * stage's pool. FlatTrail bundles a flat trail with its head, card parent and journal, while the
 * 3D test builds its own. Settings such as the size and the modifiers go in before the first
 * frame, because the trail fills itself when it starts.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "animation/CardTrail.h"
#include "animation/CardTrail3D.h"
#include "engine/math/Quaternion.h"
#include "game/animation/TrailTestSupport.h"
#include "game/pool/PoolTestSupport.h"
#include "platform/Log.h"

using namespace AnimationTest;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Quorvel::Animation::Card3D;
using Quorvel::Animation::CardInAnimation;
using Quorvel::Animation::CardTrail;
using Quorvel::Animation::CardTrail3D;
using Quorvel::Animation::TrailPose;

namespace {

constexpr Vector2 PARKED{9999.0f, 9999.0f};

// Compares X and Y within 0.01 and ignores Z, which is why callers may pass 0 for it. The const is
// cast away just to call RT() and read the position.
void ExpectAt(const CardInAnimation& card, Vector3 want, const char* what) {
    Vector2 at = const_cast<CardInAnimation&>(card).RT().Position();
    EXPECT_NEAR(at.X, want.X, 1e-2f) << what;
    EXPECT_NEAR(at.Y, want.Y, 1e-2f) << what;
}

// A trail on a head at (100, 100), its cards under their own parent beside it.
struct FlatTrail {
    // These are references to things the stage and its scene hold, so the stage has to outlive the
    // fixture. Head must stay declared before Trail and Journal: members are initialised in
    // declaration order, and both are added to Head.
    TrailStage& Stage;
    Engine::SceneObject& Head;
    Engine::SceneObject& CardsParent;
    CardTrail& Trail;
    JournalModifier& Journal;

    // Runs no frame, so a test can still change the trail before it starts. A delay of n gives one
    // recording every n + 1 frames: the default 1 records every other frame, 4 every fifth.
    FlatTrail(TrailStage& stage, int size, int frameDelay = 1)
        : Stage(stage), Head(stage.Head("head", {100, 100})),
          CardsParent(stage.Scene.CreateObject("cards", stage.Canvas)), Trail(Head.AddComponent<CardTrail>()),
          Journal(Head.AddComponent<JournalModifier>()) {
        CardsParent.Transform().StretchToParent();
        Trail.ParentRT = &CardsParent.Transform();
        Trail.TrailSize = size;
        Trail.FrameDelayBetweenTrailCards = frameDelay;
        Trail.TrailModifiers = {&Journal};
    }
    // Moves the head 10 to the right, then runs a frame.
    void Step() {
        Engine::RectTransform& r = Head.Transform();
        r.SetPosition(r.Position() + Vector2{10, 0});
        Stage.Frames(1);
    }
    const CardInAnimation& Card(std::size_t i) const { return *Trail.Cards()[i]; }
};

} // namespace

TEST(CardTrail, RecordsEveryOtherFrameKeepsCardsPlusTwoPosesAndParksCardsWithoutOne) {
    TrailStage stage;
    FlatTrail f(stage, 3);
    stage.Frames(1); // start: the tail fills, the first frame only counts
    ASSERT_EQ(f.Trail.Cards().size(), 3u);
    EXPECT_EQ(stage.FlatPool->InUseCount(), 3u);
    EXPECT_EQ(f.Journal.Journal[3], "setup 3") << "told at start, after the tail filled";
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(f.Card(i).Object().Parent(), &f.CardsParent);
        EXPECT_FALSE(f.Card(i).ShowFront);
        EXPECT_EQ(f.Card(i).CardImage->GetPicture(), stage.Skin->CardBack) << "set up, showing its back";
    }
    EXPECT_EQ(&f.CardsParent.Child(0), &f.Card(2).Object()) << "each joins beneath the earlier ones";

    // Before the second recording every card waits off screen.
    for (int frame = 0; frame < 2; ++frame) {
        f.Step();
        for (std::size_t i = 0; i < 3; ++i) {
            ExpectAt(f.Card(i), {PARKED.X, PARKED.Y, 0}, "parked");
        }
    }
    // The starting frame only counts, step 1 records, step 2 counts: one pose so far, and the next
    // comes with step 3.
    EXPECT_EQ(f.Trail.worldPositions().size(), 1u);
    f.Step(); // second recording
    EXPECT_EQ(f.Trail.worldPositions().size(), 2u);
    // Card i takes pose i + 1, so card 0 needs two recordings and card 1 three.
    ExpectAt(f.Card(0), f.Trail.worldPositions()[1], "card 0 on the older pose");
    ExpectAt(f.Card(1), {PARKED.X, PARKED.Y, 0}, "card 1 still waits");

    for (int frame = 0; frame < 30; ++frame) {
        f.Step();
        EXPECT_LE(f.Trail.worldPositions().size(), 5u);
        // Position, rotation and scale sit in separate lists that must be trimmed together, or one
        // index would no longer mean one pose.
        EXPECT_EQ(f.Trail.rotations().size(), f.Trail.worldPositions().size());
        EXPECT_EQ(f.Trail.localScales().size(), f.Trail.worldPositions().size());
    }
    EXPECT_EQ(f.Trail.worldPositions().size(), 5u);
    // On a recording frame each card sits on its pose; newest first, one recording every two steps.
    if (f.Trail.worldPositions()[0].X != f.Head.Transform().Position().X) {
        f.Step();
    }
    for (std::size_t i = 0; i < 3; ++i) {
        ExpectAt(f.Card(i), f.Trail.worldPositions()[i + 1], "on its pose");
        // Two steps of 10 between recordings make 20. With the head at 430 the poses are 430, 410,
        // 390, 370 and 350, and the cards sit at 410, 390 and 370.
        EXPECT_FLOAT_EQ(f.Trail.worldPositions()[i].X - f.Trail.worldPositions()[i + 1].X, 20.0f);
    }
}

TEST(CardTrail, CardsBlendFromTheirPoseTowardTheNextBetweenRecordings) {
    TrailStage stage;
    FlatTrail f(stage, 2, 4);
    stage.Frames(1);
    // Run until a recording has just happened and the cards all have poses.
    for (int i = 0; i < 40 && !(f.Trail.worldPositions().size() == 4 &&
                                f.Trail.worldPositions()[0].X == f.Head.Transform().Position().X);
         ++i) {
        // Turning before each step makes the recorded rotations differ, by 30 from one recording
        // to the next, so the rotation blend has something to show.
        f.Head.Transform().SetLocalRotation(f.Head.Transform().LocalRotation() + 6);
        f.Step();
    }
    ASSERT_EQ(f.Trail.worldPositions().size(), 4u);
    const std::vector<TrailPose> poses = f.Trail.RecordedPoses();
    // One quarter per frame, as the delay is 4. At 1, card i has reached pose i; the next
    // recording moves that pose to place i + 1, so the card starts the next stretch from where it
    // stands.
    for (float t : {0.25f, 0.5f, 0.75f, 1.0f}) {
        f.Step(); // the head moves on, but nothing is recorded until the fifth frame
        ASSERT_EQ(f.Trail.worldPositions()[0].X, poses[0].Position.X) << "no recording in between";
        for (std::size_t i = 0; i < 2; ++i) {
            ExpectAt(f.Card(i), Vector3::Lerp(poses[i + 1].Position, poses[i].Position, t),
                     "blended position");
            EXPECT_LT(Quaternion::Angle(const_cast<CardInAnimation&>(f.Card(i)).RT().WorldRotation(),
                                        Quaternion::Lerp(poses[i + 1].Rotation, poses[i].Rotation, t)),
                      0.01f)
                << "blended rotation at " << t;
        }
    }
}

// With SizeChange on, a new TrailSize takes hold in the next frame; with it off, it waits for
// RefreshCardsSetup. Both ways have to give up the same five cards.
TEST(CardTrail, FollowsTrailSizeGivingTheLastCardsBackUnlessSizeChangeIsOff) {
    for (bool sizeChange : {true, false}) {
        TrailStage stage;
        FlatTrail f(stage, 8);
        f.Trail.SizeChange = sizeChange;
        stage.Frames(2);
        ASSERT_EQ(f.Trail.Cards().size(), 8u);
        std::vector<Engine::Ref<CardInAnimation>> before = f.Trail.Cards();
        f.Trail.TrailSize = 3;
        stage.Frames(1);
        SCOPED_TRACE(sizeChange);
        if (!sizeChange) {
            EXPECT_EQ(f.Trail.Cards().size(), 8u) << "no effect until a refresh";
            f.Journal.Clear();
            f.Trail.RefreshCardsSetup();
            EXPECT_EQ(f.Journal.Journal.back(), "refreshed");
        }
        ASSERT_EQ(f.Trail.Cards().size(), 3u);
        EXPECT_EQ(stage.FlatPool->InUseCount(), 3u);
        EXPECT_EQ(stage.FlatPool->IdleCount(), 5u);
        for (std::size_t i = 0; i < 8; ++i) {
            EXPECT_EQ(before[i]->Object().ActiveSelf(), i < 3) << "the last five went back, card " << i;
        }
        EXPECT_EQ(f.Journal.Count("cleared"), 0) << "shrinking does not tell the modifiers";

        f.Trail.TrailSize = 6;
        stage.Frames(1);
        EXPECT_EQ(f.Trail.Cards().size(), sizeChange ? 6u : 3u);
    }
}

// However the trail goes, every card returns to its pool alive (after OnCardCleared), and the
// next card the pool hands out is drawn.
TEST(CardTrail, RemovalGivesEveryCardBackAliveByItselfWithItsAnimationOrWithTheScene) {
    // Three ways to lose the trail: its head alone, the animation above head and cards, or the
    // animation with the cards hanging under the head itself. In the last two, cards left in place
    // would be destroyed together with the trail.
    enum class Way { TrailAlone, WholeAnimation, CardsInsideTheTrail };
    for (Way way : {Way::TrailAlone, Way::WholeAnimation, Way::CardsInsideTheTrail}) {
        TrailStage stage;
        Engine::SceneObject& animation = stage.Scene.CreateObject("animation", stage.Canvas);
        animation.Transform().StretchToParent();
        Engine::SceneObject& head = stage.Head("head", {300, 300}, &animation);
        Engine::SceneObject& cards =
            way == Way::CardsInsideTheTrail ? head : stage.Scene.CreateObject("cards", &animation);
        auto& trail = head.AddComponent<CardTrail>();
        auto& journal = head.AddComponent<JournalModifier>();
        trail.ParentRT = &cards.Transform();
        trail.TrailSize = 4;
        trail.TrailModifiers = {&journal};
        stage.Frames(8);
        const std::size_t objects = stage.Scene.ObjectCount();
        std::vector<Engine::Ref<CardInAnimation>> lent = trail.Cards();
        // Shares ownership of the lines, as the journal component is destroyed with the head and
        // could not be asked afterwards.
        std::shared_ptr<std::vector<std::string>> heard = journal.Lines;

        stage.Scene.Destroy(way == Way::TrailAlone ? head : animation);
        stage.Frames(1);
        SCOPED_TRACE(static_cast<int>(way));
        EXPECT_EQ(JournalModifier::CountIn(*heard, "cleared"), 4) << "each card after OnCardCleared";
        EXPECT_EQ(stage.FlatPool->InUseCount(), 0u);
        EXPECT_EQ(stage.FlatPool->IdleCount(), 4u);
        for (const auto& card : lent) {
            ASSERT_TRUE(card) << "returned alive";
            EXPECT_EQ(card->Object().Parent(), &stage.FlatPool->Object());
        }
        EXPECT_LT(stage.Scene.ObjectCount(), objects);

        Engine::SceneObject* again = stage.FlatPool->GetPoolableObjectInstance(*stage.Canvas);
        ASSERT_NE(again, nullptr);
        stage.Frames(1);
        EXPECT_TRUE(again->GetComponent<CardInAnimation>()->IsActiveAndEnabled());
        EXPECT_TRUE(stage.IsDrawn(*again));
    }
    // With the whole scene: the trail gives its cards back while everything goes, without fault.
    {
        // f holds references only, so it is the stage's end that tears the trail down while it
        // still has four cards out. Getting through that is the whole check.
        TrailStage stage;
        FlatTrail f(stage, 4);
        stage.Frames(4);
    }
}

TEST(CardTrail, TellsModifiersInOrderSkipsAndDropsMissingOnesAndClearsEachCardAfterTellingThem) {
    TrailStage stage;
    FlatTrail f(stage, 2);
    // All three modifiers are listed before the trail starts, and this one is destroyed while the
    // head is inactive, so the trail meets a dead entry in the middle of its list.
    auto& gone = f.Head.AddComponent<JournalModifier>();
    auto& second = f.Head.AddComponent<JournalModifier>();
    f.Trail.TrailModifiers = {&f.Journal, &gone, &second};
    f.Head.SetActive(false); // the trail starts once the entry has gone
    stage.Scene.Destroy(gone);
    stage.Frames(1);
    f.Head.SetActive(true);
    stage.Frames(1);
    EXPECT_EQ(f.Trail.TrailModifiers.size(), 2u) << "the missing entry is dropped at start";
    EXPECT_EQ(second.Journal, f.Journal.Journal);
    EXPECT_EQ(f.Journal.Count("joined"), 2);
    f.Journal.Clear();
    for (int i = 0; i < 6; ++i) {
        f.Step();
    }
    EXPECT_EQ(f.Journal.Count("recorded"), 3);
    EXPECT_GT(f.Journal.Count("placed"), 0);

    f.Journal.Clear();
    std::vector<Engine::Ref<CardInAnimation>> lent = f.Trail.Cards();
    f.Trail.CleanCards();
    EXPECT_TRUE(f.Trail.Cards().empty());
    // Counts the calls made while the card was still in use, so returning it to the pool first
    // would make this 0.
    EXPECT_EQ(f.Journal.Count("cleared in use"), 2) << "told before it goes back";
    EXPECT_EQ(stage.FlatPool->IdleCount(), 2u);
    EXPECT_FALSE(lent[0]->Object().ActiveSelf());
}

TEST(CardTrail, WithoutAPoolStaysEmptyQuietlyAndAWrongKindIsGivenBackAndLoggedOnce) {
    {
        Platform::LogCapture log;
        AnimationTest::CardStage stage; // no registry at all
        Engine::SceneObject& head = stage.Scene.CreateObject("head", stage.Canvas);
        auto& trail = head.AddComponent<CardTrail>();
        trail.ParentRT = &stage.Canvas->Transform();
        stage.Frames(5);
        EXPECT_TRUE(trail.Cards().empty());
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
    }
    // A pool that claims to make flat cards but makes something else.
    Platform::LogCapture log;
    TrailStage stage;
    // The template's type says CardInAnimation while its root gets a TestCard, so the trail finds
    // no usable card on what the pool hands over.
    auto liar = Engine::Template::Make<CardInAnimation>(
        "liar", [](Engine::SceneObject& root) { root.AddComponent<PoolTest::TestCard>(); });
    stage.FlatPool->SetPoolableTemplate(liar);
    FlatTrail f(stage, 3);
    stage.Frames(30);
    EXPECT_TRUE(f.Trail.Cards().empty());
    EXPECT_EQ(stage.FlatPool->InUseCount(), 0u) << "what it could not use went back";
    EXPECT_EQ(log.Count(Platform::LogLevel::Error,
                        "CardTrail.InitCard : ObjectPool has betrayed us, null returned"),
              1);
}

TEST(CardTrail3D, RecordsFromTheStartOneUnitBehindAndItsFirstCardStartsOnTheHead) {
    TrailStage stage;
    Engine::SceneObject& head = stage.Scene.CreateObject("head3D", stage.Stage3D);
    auto& place = head.AddComponent<Engine::Transform3D>();
    place.SetLocalPosition({1, 2, 3});
    place.SetLocalEulerAngles({0, 30, 0});
    auto& trail = head.AddComponent<CardTrail3D>();
    auto& journal = head.AddComponent<JournalModifier>();
    trail.Parent = stage.Stage3D->GetComponent<Engine::Transform3D>();
    trail.TrailSize = 3;
    trail.TrailModifiers = {&journal};
    stage.Frames(1);
    ASSERT_EQ(trail.Cards().size(), 3u);
    EXPECT_EQ(journal.Journal[3], "setup3D 3");
    EXPECT_EQ(stage.Pool3D->InUseCount(), 3u);
    // Card 0 takes pose 1, so the doubled start pose gives it a place at once; card 1 needs a
    // third pose and is parked.
    ASSERT_EQ(trail.positions().size(), 2u) << "the start pose twice";
    // One unit along world Z, from 3 to 4. With the head turned 30 about Y, a step along its own
    // axis would have moved X by half a unit as well.
    EXPECT_EQ(trail.positions()[0], Vector3(1, 2, 4));
    const Card3D& first = *trail.Cards()[0];
    EXPECT_TRUE(first.ShowTwoBack);
    auto* firstPlace = first.Object().GetComponent<Engine::Transform3D>();
    EXPECT_NEAR(firstPlace->Position().Z, 4.0f, 1e-4f);
    EXPECT_LT(Quaternion::Angle(firstPlace->WorldRotation(), Quaternion::Euler(0, 30, 0)), 0.01f);
    EXPECT_EQ(trail.Cards()[1]->Object().GetComponent<Engine::Transform3D>()->Position(),
              CardTrail3D::PARKED_POSITION);

    for (int i = 0; i < 12; ++i) {
        place.SetLocalPosition(place.LocalPosition() + Vector3{0.5f, 0, 0});
        stage.Frames(1);
        EXPECT_LE(trail.positions().size(), 5u);
    }
    // The delay is left at its default here; six recordings in twelve frames mean every other
    // frame.
    EXPECT_EQ(journal.Count("recorded"), 6);
    EXPECT_GT(journal.Count("placed3D"), 0);

    std::vector<Engine::Ref<Card3D>> lent = trail.Cards();
    stage.Scene.Destroy(head);
    stage.Frames(1);
    EXPECT_EQ(stage.Pool3D->InUseCount(), 0u);
    for (const auto& card : lent) {
        ASSERT_TRUE(card);
    }
    Engine::SceneObject* again = stage.Pool3D->GetPoolableObjectInstance(*stage.Stage3D);
    ASSERT_NE(again, nullptr);
    stage.Frames(1);
    EXPECT_TRUE(again->GetComponent<Card3D>()->IsActiveAndEnabled());
}
