// What the board shows the player while a card is held and when a tap has no move: the stacks
// that would take the held cards light up (exactly those), the held cards are lifted, and a card
// that cannot go anywhere shakes.

#include "game/scene/SceneTestSupport.h"

#include "engine/ui/Image.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/CardShake.h"
#include "view/CardTravelAnimation.h"

namespace SceneTest {
namespace {

class FeedbackTest : public SceneFixture {
protected:
    // The lit stacks: "F0".."F3" for foundations, "C1".."C7" for columns.
    std::string LitStacks() const {
        std::string lit;
        for (std::size_t i = 0; i < parts.Views.Foundations.size(); ++i) {
            if (parts.Views.Foundations[i]->DropHighlightShown()) {
                lit += (lit.empty() ? "F" : " F") + std::to_string(i);
            }
        }
        for (std::size_t i = 0; i < parts.Views.Columns.size(); ++i) {
            if (parts.Views.Columns[i]->DropHighlightShown()) {
                lit += (lit.empty() ? "C" : " C") + std::to_string(i + 1);
            }
        }
        return lit;
    }

    Engine::Vector2 Felt() const {
        return Centre(parts.Layout.NewGame.Button->Transform()) + Engine::Vector2{0.0f, 140.0f};
    }
};

const Board BOARD{
    {"#2C 7S", "#4D 6D 5C", "KD", "", "#5H 3C", "#3D 9H", "#4C 8S"}, {"AH 2H", "AS", "", ""}, "2S"};

TEST_F(FeedbackTest, AHeldCardLightsUpExactlyTheStacksThatWouldTakeIt) {
    struct Case {
        const char* Held;
        const char* Lit;
    };
    const Case cases[] = {
        {"2S", "F1"}, // the fan's card: its foundation only
        {"6D", "C1"}, // a run: the one column with a black seven
        {"9H", ""},   // nowhere to go: nothing lights up
        {"2H", "C5"}, // a foundation's top card back onto a column
        {"KD", "C4"}, // a King: the empty column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Held);
        SaveBoard(BOARD);
        BuildScene();
        ASSERT_EQ(LitStacks(), "");
        CardView* held = ViewOf(c.Held);
        ASSERT_NE(held, nullptr);
        const Engine::Vector2 from = GrabPoint(*held);
        const Engine::Vector2 to = Felt();
        scene->GetInput().PushPointerDown(from);
        Frames(1);
        for (int i = 1; i <= 4; ++i) {
            scene->GetInput().PushPointerMove(Engine::Vector2::Lerp(from, to, i / 4.0f));
            Frames(1);
        }
        ASSERT_TRUE(held->IsDragged());
        EXPECT_EQ(LitStacks(), c.Lit);
        // Wherever the card is held (over a foundation, over a column, back over the felt), the
        // same stacks stay lit.
        for (const Engine::Vector2 over :
             {Centre(parts.Views.Foundations[3]->RT()), Centre(parts.Views.Columns[2]->RT()), to}) {
            scene->GetInput().PushPointerMove(over);
            Frames(1);
            EXPECT_EQ(LitStacks(), c.Lit);
        }
        // Lifted while held.
        EXPECT_GT(held->CardRect().LocalScale().X, 1.0f);

        const std::string before = Describe(CurrentGame());
        scene->GetInput().PushPointerUp(to);
        Frames(1);
        EXPECT_EQ(Describe(CurrentGame()), before);
        EXPECT_EQ(LitStacks(), "");
        ASSERT_NE(ViewOf(c.Held), nullptr);
        EXPECT_EQ(ViewOf(c.Held)->CardRect().LocalScale().X, 1.0f);
    }
}

TEST_F(FeedbackTest, TheLightGoesOutWhenTheDropMakesTheMove) {
    SaveBoard(BOARD);
    BuildScene();
    Drag(GrabPoint(*ViewOf("6D")), Centre(parts.Views.Columns[0]->RT()));
    EXPECT_EQ(ColumnText(1), "#2C 7S 6D 5C");
    EXPECT_EQ(LitStacks(), "");
    EXPECT_EQ(ViewOf("6D")->CardRect().LocalScale().X, 1.0f);
}

TEST_F(FeedbackTest, ATapWithoutAMoveShakesTheCardAndChangesNothing) {
    SaveBoard(BOARD);
    BuildScene();
    CardView* nine = ViewOf("9H");
    const Engine::RectTransform& front = nine->FrontImage->Transform();
    const Engine::Vector2 rest = front.AnchoredPosition();
    const std::string before = Describe(CurrentGame());

    Tap("9H");
    EXPECT_EQ(nine->Object().GetComponent<Quorvel::View::CardTravelAnimation>(), nullptr);
    EXPECT_TRUE(log.Contains("GameManager.AutoPlayCard - Move not available for card : "));
    float widest = 0.0f;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        widest = std::max(widest, std::abs(front.AnchoredPosition().X - rest.X));
        EXPECT_FALSE(Manager().IsLocked());
    }
    // A visible swing, then back at rest, with the card still in its place.
    EXPECT_GT(widest, 3.0f);
    EXPECT_EQ(front.AnchoredPosition(), rest);
    EXPECT_EQ(nine->Object().GetComponent<Quorvel::View::CardShake>(), nullptr);
    EXPECT_EQ(Describe(CurrentGame()), before);

    // A card that has a move flies instead.
    Tap("2S");
    EXPECT_EQ(ViewOf("2S")->Object().GetComponent<Quorvel::View::CardShake>(), nullptr);
    EXPECT_NE(ViewOf("2S")->Object().GetComponent<Quorvel::View::CardTravelAnimation>(), nullptr);
}

} // namespace
} // namespace SceneTest
