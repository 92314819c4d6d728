/*
 * Checks which pictures flat and 3D cards show, how a flat card sizes itself, and how a holder
 * reaches the cards and trails beneath it. Each test builds its own CardStage, whose skin gives
 * every front a picture object of its own, so the tests compare picture pointers and not pixels.
 * Random faces are scripted through the stage's random source before Setup or SetCardValue runs.
 * The sizing test alone leaves the setup to the scene's first frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "animation/Card3D.h"
#include "animation/CardInAnimation.h"
#include "animation/CardInAnimationHolder.h"
#include "animation/ICardTrail.h"
#include "content/animations/AnimatedCards.h"
#include "engine/ui/RectTransform.h"
#include "game/animation/AnimationTestSupport.h"

using namespace AnimationTest;
using Quorvel::Animation::Card3D;
using Quorvel::Animation::CardInAnimation;
using Quorvel::Animation::CardInAnimationHolder;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;

namespace {

// The pointer serves only for comparison; the skin held by the stage keeps the picture alive.
const Engine::Picture* Shown(const CardInAnimation& card) {
    return card.CardImage->GetPicture().get();
}

} // namespace

TEST(CardInAnimation, ShowsTheBackAGivenFrontOrARandomFrontDrawnAgainAtEachSetup) {
    CardStage stage;
    CardInAnimation& card = Content::AnimatedCards::AddFlatCard(*stage.Canvas, "card", 100.0f);
    card.CardColor = CardColor::Heart;
    card.CardValue = CardValue::King;
    card.Setup();
    EXPECT_EQ(Shown(card), stage.Skin->CardBack.get()) << "ShowFront false shows the back, whatever the face";

    card.ShowFront = true;
    card.Setup();
    EXPECT_EQ(Shown(card), FrontOf(*stage.Skin, CardColor::Heart, CardValue::King));

    // A colour of None asks for a random face, and the King still set on the card plays no part in
    // it.
    card.CardColor = CardColor::None;
    // Each Setup takes two answers: 3 and 12 give the Ace of Diamonds, then 0 and 1 give the Three
    // of Clubs.
    stage.Random->Script = {3, 12, 0, 1};
    card.Setup();
    EXPECT_EQ(Shown(card), FrontOf(*stage.Skin, CardColor::Diamond, CardValue::Ace)) << "suit drawn first";
    card.Setup();
    EXPECT_EQ(Shown(card), FrontOf(*stage.Skin, CardColor::Club, CardValue::Three));
    EXPECT_EQ(card.CardColor, CardColor::None) << "the drawn face is not kept";
    // Four entries for four setups: the back and the given King of Hearts drew nothing.
    EXPECT_EQ(stage.Random->Asked, (std::vector<std::pair<int, int>>{{0, 4}, {0, 13}, {0, 4}, {0, 13}}));
    EXPECT_EQ(card.CardData(), stage.Skin);
}

TEST(CardInAnimation, SizesItselfLikeABoardCardOrByTheCardRatio) {
    struct Case {
        bool InGameSize, Ratio, WithSizeGetter;
        float Width, Height;
    };
    // A height of 150 is the width 100 times RATIO, while 40 is the placed height left alone. The
    // last two rows show that without a size getter neither flag changes the card.
    const Case cases[] = {
        {true, true, true, CardStage::CARD_WIDTH,
         CardStage::CARD_WIDTH * CardStage::RATIO}, // board size wins
        {false, true, true, 100.0f, 150.0f},
        {false, false, true, 100.0f, 40.0f}, // left as placed
        {true, true, false, 100.0f, 40.0f},  // sized before any size getter: kept
        {false, true, false, 100.0f, 40.0f},
    };
    for (const Case& c : cases) {
        // Whether a size getter exists is settled in the stage's constructor, so each case needs a
        // fresh stage.
        CardStage stage(c.WithSizeGetter);
        CardInAnimation& card = Content::AnimatedCards::AddFlatCard(*stage.Canvas, "card", 100.0f);
        card.Transform().SetSizeDelta({100.0f, 40.0f});
        // The flags have to be in place before the first frame, because the card reads them as it
        // starts.
        card.UseInGameSize = c.InGameSize;
        card.UseUSPokerCardRatio = c.Ratio;
        stage.Frames(1); // set up at its start
        EXPECT_FLOAT_EQ(card.RT().Width(), c.Width) << c.InGameSize << c.Ratio << c.WithSizeGetter;
        EXPECT_FLOAT_EQ(card.RT().Height(), c.Height) << c.InGameSize << c.Ratio << c.WithSizeGetter;
    }
}

TEST(Card3D, BothSidesComeFromTheSkinOnlyWhenItsValueIsSet) {
    CardStage stage;
    Card3D& card = Content::AnimatedCards::AddCard3D(*stage.Canvas, "card", 1.0f);
    const Engine::CardQuad3D& quad = *card.CardFront;
    card.Setup(); // the defaults: Two of Clubs
    EXPECT_EQ(quad.Front().get(), FrontOf(*stage.Skin, CardColor::Club, CardValue::Two));
    EXPECT_EQ(quad.Back().get(), stage.Skin->CardBack.get());

    card.ShowTwoBack = true;
    card.SetCardValue(CardColor::Spades, CardValue::Queen);
    EXPECT_EQ(quad.Front().get(), stage.Skin->CardBack.get()) << "a back on both sides";
    EXPECT_EQ(card.CardColor, CardColor::Spades);

    card.ShowTwoBack = false;
    auto other = MakeSkin();
    card.SetCardData(other);
    // Clearing ShowTwoBack has not redrawn the front either; both changes wait for the next
    // SetCardValue.
    EXPECT_EQ(quad.Front().get(), stage.Skin->CardBack.get()) << "a new skin alone redraws nothing";
    // The answers 2 and 5 pick Heart and Seven; the Two passed along with None is ignored.
    stage.Random->Script = {2, 5};
    card.SetCardValue(CardColor::None, CardValue::Two);
    EXPECT_EQ(quad.Front().get(), FrontOf(*other, CardColor::Heart, CardValue::Seven));
    EXPECT_EQ(quad.Back().get(), other->CardBack.get());

    card.SetCardData(nullptr);
    // Without a skin the new face is stored on the card, but the quad keeps the pictures it had.
    card.SetCardValue(CardColor::Heart, CardValue::Ace);
    EXPECT_EQ(quad.Front().get(), FrontOf(*other, CardColor::Heart, CardValue::Seven)) << "no skin: kept";
    EXPECT_EQ(card.CardValue, CardValue::Ace);
}

TEST(CardInAnimationHolder, EmptiesFlatTrailsThenThreeDTrailsBelowItAndRefreshesItsCards) {
    CardStage stage;
    std::vector<std::string> journal;
    Engine::SceneObject& root = stage.Scene.CreateObject("root", stage.Canvas);
    auto& holder = root.AddComponent<CardInAnimationHolder>();
    auto trail = [&](const char* name, Engine::SceneObject& parent, bool threeD) -> Engine::SceneObject& {
        Engine::SceneObject& o = stage.Scene.CreateObject(name, &parent);
        auto& t = o.AddComponent<FakeTrail>();
        t.Journal = &journal;
        t.ThreeD = threeD;
        return o;
    };
    // The 3D trail is created first and flat-b sits inside an inactive flat-a, so the expected
    // order shows that flat trails go first wherever they stand and that inactive objects are
    // searched too.
    trail("3d-a", root, true);
    Engine::SceneObject& hidden = trail("flat-a", root, false);
    trail("flat-b", hidden, false);
    hidden.SetActive(false);
    holder.ClearCards();
    EXPECT_EQ(journal, (std::vector<std::string>{"flat-a", "flat-b", "3d-a"}));

    CardInAnimation& flat = Content::AnimatedCards::AddFlatCard(root, "flat", 100.0f);
    flat.ShowFront = true;
    flat.CardColor = CardColor::Diamond;
    flat.CardValue = CardValue::Nine;
    Card3D& deep = Content::AnimatedCards::AddCard3D(root, "deep", 1.0f);
    deep.CardColor = CardColor::Spades;
    // The null entry has to be skipped without disturbing the cards around it.
    holder.Cards = {&flat, nullptr};
    holder.Cards3D = {&deep};
    holder.RefreshCardsSetup();
    EXPECT_EQ(Shown(flat), FrontOf(*stage.Skin, CardColor::Diamond, CardValue::Nine));
    // Only the colour was set on this card, so its value is still the default Two.
    EXPECT_EQ(deep.CardFront->Front().get(), FrontOf(*stage.Skin, CardColor::Spades, CardValue::Two));
}
