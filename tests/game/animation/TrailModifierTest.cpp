/*
 * Checks how modifiers change the cards of flat and 3D trails. Usually a small fixture builds a
 * stage, a head, its trail and one modifier; the test then sets the modifier's fields, and the
 * first frame starts the trail, which takes its cards and lets the modifier work on them. Later
 * frames place the cards again, a refresh sets them up anew and cleaning gives them back. The
 * tests read the cards' transforms, values and pictures after these events.
 */
#include <gtest/gtest.h>

#include <vector>

#include "animation/CardTrail.h"
#include "animation/CardTrail3D.h"
#include "animation/CardTrailModifierRotation.h"
#include "animation/CardTrailModifierScale.h"
#include "animation/CardTrailModifierValue.h"
#include "animation/CardTrailModifierValueStraight.h"
#include "engine/math/Quaternion.h"
#include "game/animation/TrailTestSupport.h"

using namespace AnimationTest;
using Engine::Quaternion;
using Engine::Vector3;
using Quorvel::Animation::Card3D;
using Quorvel::Animation::CardInAnimation;
using Quorvel::Animation::CardTrail;
using Quorvel::Animation::CardTrail3D;
using Quorvel::Animation::CardTrailModifier;
using Quorvel::Animation::CardTrailModifierRotation;
using Quorvel::Animation::CardTrailModifierScale;
using Quorvel::Animation::CardTrailModifierValue;
using Quorvel::Animation::CardTrailModifierValueStraight;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;

namespace {

// A flat trail with one modifier of kind M on its head (set up by `configure` before the start).
template <class M> struct Modified {
    // Stage comes first: the members below are references into its scene, and members are
    // initialised in the order they are declared.
    TrailStage Stage;
    Engine::SceneObject& Head = Stage.Head("head", {200, 200});
    CardTrail& Trail = Head.AddComponent<CardTrail>();
    M& Modifier = Head.AddComponent<M>();

    // Runs when the components exist but before the trail's first frame, so the caller can still
    // set the modifier's fields before a card joins.
    explicit Modified(int size) {
        Trail.ParentRT = &Stage.Canvas->Transform();
        Trail.TrailSize = size;
        Trail.TrailModifiers = {&Modifier};
    }
    CardInAnimation& Card(std::size_t i) const { return *Trail.Cards()[i]; }
    // The bare address is enough, because a face is compared by identity with the skin's own
    // picture.
    const Engine::Picture* Face(std::size_t i) const { return Card(i).CardImage->GetPicture().get(); }
};

// The same on the 3D stage.
template <class M> struct Modified3D {
    TrailStage Stage;
    Engine::SceneObject& Head = Stage.Scene.CreateObject("head3D", Stage.Stage3D);
    Engine::Transform3D& Place = Head.AddComponent<Engine::Transform3D>();
    CardTrail3D& Trail = Head.AddComponent<CardTrail3D>();
    M& Modifier = Head.AddComponent<M>();

    explicit Modified3D(int size) {
        Trail.Parent = Stage.Stage3D->GetComponent<Engine::Transform3D>();
        Trail.TrailSize = size;
        Trail.TrailModifiers = {&Modifier};
    }
    Card3D& Card(std::size_t i) const { return *Trail.Cards()[i]; }
    Engine::Transform3D& PlaceOf(std::size_t i) const {
        return *Card(i).Object().template GetComponent<Engine::Transform3D>();
    }
};

} // namespace

TEST(CardTrailModifierRotation, SpinsFlatCardsInsteadOfTurningThemWithTheHead) {
    Modified<CardTrailModifierRotation> m(2);
    m.Modifier.RotationSpeedZ = 2;
    m.Head.Transform().SetLocalRotation(45); // the trail would turn the cards by this
    m.Stage.Frames(6);                       // both cards have poses by now
    Engine::RectTransform& card = m.Card(0).RT();
    // Read only once both cards are being placed, so that from here each frame is one placing of 2
    // degrees and 90 frames give 180.
    const Quaternion before = card.WorldRotation();
    m.Stage.Frames(90);
    EXPECT_NEAR(Quaternion::Angle(before, card.WorldRotation()), 180.0f, 0.05f) << "2 degrees a placing";
    m.Stage.Frames(45);
    // 135 placings make 270 degrees in all, but the angle is measured the shorter way round: 360 -
    // 270 = 90.
    EXPECT_NEAR(Quaternion::Angle(before, card.WorldRotation()), 90.0f, 0.05f);
}

TEST(CardTrailModifierRotation, TiltsThreeDCardsByAFixedTurnInTheirOwnFrameFromTheRecordedPose) {
    Modified3D<CardTrailModifierRotation> m(2);
    m.Modifier.RotationSpeedZ = 0;
    m.Modifier.RotationSpeedX = 30;
    m.Place.SetLocalEulerAngles({0, 0, 40});
    m.Stage.Frames(20); // the head stands still: every recorded pose is the same
    const Quaternion head = m.Place.WorldRotation();
    for (std::size_t i = 0; i < 2; ++i) {
        // The tilt stands on the right of the product, so it is a turn in the card's own frame. If
        // it piled up, two placings would already give 60 degrees instead of 30.
        EXPECT_LT(Quaternion::Angle(m.PlaceOf(i).WorldRotation(), head * Quaternion::Euler(30, 0, 0)), 0.05f)
            << "the trail turns it back to the pose at every placing, then the tilt is added once";
    }
}

TEST(CardTrailModifierScale, ScalesByPlaceInTheTailOnJoiningAndAgainOnARefresh) {
    Modified<CardTrailModifierScale> m(4);
    m.Modifier.EndScale = 0.5f;
    m.Stage.Frames(1);
    // On joining, each card is the last of a tail one longer than before.
    const float joined[] = {1.0f, 0.75f, 1.0f - 1.0f / 3.0f, 0.625f};
    // With EndScale 0.5 a card at place i in a tail of n gets 1 - 0.5 * i / n. On joining, n is i
    // + 1, so the third card gets 1 - 0.5 * 2 / 3.
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(m.Card(i).RT().LocalScale().X, joined[i]) << i;
    }
    // If the trail still scaled its cards, the head's 3 would reach them within the ten frames
    // that follow.
    m.Head.Transform().SetLocalScale({3, 3});
    m.Stage.Frames(10);
    EXPECT_FLOAT_EQ(m.Card(0).RT().LocalScale().X, 1.0f) << "the trail no longer scales its cards";
    m.Trail.RefreshCardsSetup();
    // Now n is 4 for each card, so the steps are even. The second card goes from 0.75 to 1 - 0.5 *
    // 1 / 4 = 0.875, while the last was already measured against 4 and keeps 0.625.
    const float refreshed[] = {1.0f, 0.875f, 0.75f, 0.625f};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(m.Card(i).RT().LocalScale().X, refreshed[i]) << i;
        EXPECT_FLOAT_EQ(m.Card(i).RT().LocalScale().Y, refreshed[i]) << i;
    }
}

TEST(CardTrailModifierScale, OnAThreeDTrailTheScaleHoldsOnlyUntilTheFirstPlacing) {
    Modified3D<CardTrailModifierScale> m(3);
    m.Modifier.EndScale = 0.25f;
    m.Stage.Frames(1); // start (scaled on joining), then the first placing of card 0
    EXPECT_EQ(m.PlaceOf(0).LocalScale(), Vector3::One()) << "placed: the recorded scale";
    EXPECT_FLOAT_EQ(m.PlaceOf(2).LocalScale().X, 0.5f) << "not placed yet: 1 + (0.25 - 1) * 2 / 3";
}

TEST(CardTrailModifierValue, FacesFromTheListsThenRandomOrTheLastEntries) {
    struct Case {
        std::vector<CardValue> Values;
        std::vector<CardColor> Colors;
        bool UseRandom;
        std::deque<int> Script; // the random draws
        std::vector<std::pair<CardValue, CardColor>> Want;
    };
    using V = CardValue;
    using C = CardColor;
    // A drawn rank counts up from Two, and a drawn suit counts Club, Spades, Heart, Diamond from
    // 0. In the last case the first card takes Five from the list and draws 2 for None, a Heart;
    // the second draws 7, a Nine, and takes Club; the third draws 1 and 1, the Three of Spades;
    // the fourth draws 9 and 3, the Jack of Diamonds. The first case needs no draws, because the
    // last entry of each list repeats.
    const Case cases[] = {
        {{V::Ace, V::King},
         {C::Heart},
         false,
         {},
         {{V::Ace, C::Heart}, {V::King, C::Heart}, {V::King, C::Heart}, {V::King, C::Heart}}},
        // Empty lists without random: every card a Two, of a suit drawn for each.
        {{},
         {},
         false,
         {3, 1, 2, 0},
         {{V::Two, C::Diamond}, {V::Two, C::Spades}, {V::Two, C::Heart}, {V::Two, C::Club}}},
        // Past the lists with random: rank drawn, then suit; None in the list is drawn too.
        {{V::Five},
         {C::None, C::Club},
         true,
         {2, 7, 1, 1, 9, 3},
         {{V::Five, C::Heart}, {V::Nine, C::Club}, {V::Three, C::Spades}, {V::Jack, C::Diamond}}},
    };
    for (const Case& c : cases) {
        Modified<CardTrailModifierValue> m(4);
        m.Modifier.Values = c.Values;
        m.Modifier.Colors = c.Colors;
        m.Modifier.UseRandomIfNotFound = c.UseRandom;
        // Set before the frame in which the cards join, so the first number goes to the first card
        // that draws.
        m.Stage.Random->Script = c.Script;
        m.Stage.Frames(1);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_TRUE(m.Card(i).ShowFront);
            EXPECT_EQ(m.Card(i).CardValue, c.Want[i].first) << i;
            EXPECT_EQ(m.Card(i).CardColor, c.Want[i].second) << i;
            EXPECT_EQ(m.Face(i), FrontOf(*m.Stage.Skin, c.Want[i].second, c.Want[i].first)) << i;
        }
    }
}

TEST(CardTrailModifierValueStraight, RunsOfRanksInOneSuitWrappingBetweenTwoAndAce) {
    struct Case {
        CardValue Start;
        bool Descending;
        CardColor Color;
        std::vector<CardValue> Want;
    };
    using V = CardValue;
    // Each rank follows from the one before it. Counting down, Two leads to Ace and then King;
    // counting up, King leads to Ace and then Two.
    const Case cases[] = {
        {V::Three, true, CardColor::Spades, {V::Three, V::Two, V::Ace, V::King}},
        {V::Ace, false, CardColor::Heart, {V::Ace, V::Two, V::Three, V::Four}},
        {V::Queen, false, CardColor::Club, {V::Queen, V::King, V::Ace, V::Two}},
    };
    for (const Case& c : cases) {
        Modified<CardTrailModifierValueStraight> m(4);
        m.Modifier.StartingValue = c.Start;
        m.Modifier.Descending = c.Descending;
        m.Modifier.Color = c.Color;
        m.Stage.Frames(1);
        for (std::size_t i = 0; i < 4; ++i) {
            EXPECT_EQ(m.Card(i).CardValue, c.Want[i]) << i;
            EXPECT_EQ(m.Card(i).CardColor, c.Color) << i;
            EXPECT_EQ(m.Face(i), FrontOf(*m.Stage.Skin, c.Color, c.Want[i])) << i;
        }
    }
}

// Awake of a modifier added outside a build scope runs at once, before the test could set Color:
// this one is built inside a scope, as templates are.
TEST(CardTrailModifierValueStraight, DrawsTheSuitForNoneOnceAtCreation) {
    TrailStage stage;
    // Only the first draw, 3 for Diamond, may decide the suit. A suit drawn again for each card
    // would meet the zeros and give Clubs.
    stage.Random->Script = {3, 0, 0, 0};
    Engine::SceneObject* head = nullptr;
    {
        // Everything up to the closing brace is set before the modifier's Awake runs, as it would
        // be for an object made from a template.
        Engine::BuildScope scope(stage.Scene);
        head = &stage.Head("head", {0, 0});
        auto& trail = head->AddComponent<CardTrail>();
        auto& straight = head->AddComponent<CardTrailModifierValueStraight>();
        trail.ParentRT = &stage.Canvas->Transform();
        trail.TrailSize = 3;
        trail.TrailModifiers = {&straight};
    }
    stage.Frames(1);
    auto& trail = *head->GetComponent<CardTrail>();
    EXPECT_EQ(head->GetComponent<CardTrailModifierValueStraight>()->Color, CardColor::Diamond);
    for (const auto& card : trail.Cards()) {
        EXPECT_EQ(card->CardColor, CardColor::Diamond);
    }
}

TEST(CardTrailModifierValue, GivenBackCardsShowTheirBackAndThreeDCardsGetTheirFaces) {
    {
        Modified<CardTrailModifierValue> m(2);
        m.Modifier.Values = {CardValue::Ace};
        m.Modifier.Colors = {CardColor::Spades};
        m.Stage.Frames(2);
        // The reference is taken before the cleaning, while the trail still holds the card. Given
        // back to its pool, the card lives on and can be read.
        CardInAnimation& first = m.Card(0);
        m.Trail.CleanCards();
        EXPECT_FALSE(first.ShowFront);
    }
    {
        Modified<CardTrailModifierValueStraight> m(2);
        m.Stage.Frames(2);
        CardInAnimation& first = m.Card(0);
        m.Trail.CleanCards();
        EXPECT_FALSE(first.ShowFront);
    }
    Modified3D<CardTrailModifierValue> m(2);
    m.Modifier.Values = {CardValue::Queen, CardValue::Seven};
    // One suit serves both cards: with random faces off, the last entry repeats past the end of
    // the list.
    m.Modifier.Colors = {CardColor::Heart};
    m.Modifier.UseRandomIfNotFound = false;
    m.Stage.Frames(1);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_FALSE(m.Card(i).ShowTwoBack);
        EXPECT_EQ(m.Card(i).CardColor, CardColor::Heart);
        EXPECT_EQ(m.Card(i).CardFront->Front().get(),
                  FrontOf(*m.Stage.Skin, CardColor::Heart, i == 0 ? CardValue::Queen : CardValue::Seven));
    }
}
