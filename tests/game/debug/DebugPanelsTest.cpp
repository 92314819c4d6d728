/*
 * Checks the two debug panels against a running board. The status panel turns the state of the
 * game into one line of text, either when asked or when the game manager refreshes it after a
 * flight. The animation panel plays the win manager's templates on a canvas and 3D root of its
 * own, built by a fixture around a Celebration. Its clones report their end to the same win
 * manager, so the tests also make sure that such playback does not start or end a celebration.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "debug/DebugAnimationCanvas.h"
#include "debug/DebugCanvas.h"
#include "engine/ui/Label.h"
#include "game/animation/CelebrationFixture.h"

using namespace AnimationTest;
using Beat = Quorvel::Manager::WinAnimationManager::Beat;
using RulesTest::Column;
using RulesTest::Foundation;
using RulesTest::Lay;
using ViewTest::Game;

namespace {

const char* const SUITS[] = {"H", "S", "D", "C"};
const char* const RANKS[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// Two cards left on the board, neither of which can move (the others are nowhere).
void Stuck(Game& game) {
    // The deal is cleared first, so the Queen of Clubs and the Nine of Hearts are the whole board:
    // neither is an Ace, and their ranks are too far apart for one to go on the other.
    RulesTest::ClearBoard(game);
    Lay(game, Column(game, 1), "QC");
    Lay(game, Column(game, 2), "9H");
}

// Fills the four foundations from the Ace up to `upTo` cards, one suit each in the order of SUITS.
// Home(game, 2) puts "AH 2H" on foundation 0 and "AS 2S" on foundation 1; 13 gives a won game, and
// 9 leaves the tens and the court cards out.
void Home(Game& game, int upTo) {
    for (int f = 0; f < 4; ++f) {
        std::string cards;
        for (int r = 0; r < upTo; ++r) {
            cards += std::string(RANKS[r]) + SUITS[f] + " ";
        }
        Lay(game, Foundation(game, f), cards);
    }
}

} // namespace

// More than one status can hold at a time, so the cases also fix which is asked first: a won game
// has no moves left and still reads as won.
TEST(DebugCanvas, TheStatusSaysWonThenCannotWinThenCanAutoWinOrNothing) {
    struct Case {
        const char* What;
        std::function<void(Game&)> Arrange;
        std::string Status;
    };
    const std::vector<Case> cases = {
        {"won (the other two hold as well)", [](Game& g) { Home(g, 13); }, "Game is won"},
        {"no card can move", Stuck, "Cannot win game"},
        {"open columns",
         [](Game& g) {
             // Foundations stand at nine and each column ends in the ten of its suit, so the ten,
             // Jack, Queen and King can go home one after another from the end of the column.
             Home(g, 9);
             for (int c = 0; c < 4; ++c) {
                 Lay(g, Column(g, c + 1),
                     std::string("K") + SUITS[c] + " Q" + SUITS[c] + " J" + SUITS[c] + " 10" + SUITS[c]);
             }
         },
         "Can Auto win Game"},
        {"a game under way", [](Game&) {}, ""},
    };
    for (const Case& c : cases) {
        ViewTest::TestBoard board;
        board.StartUp();
        Engine::SceneObject& object = board.Scene.CreateObject("DebugCanvas");
        auto& panel = object.AddComponent<DebugCanvas>();
        panel.Manager = board.Manager;
        panel.GameStatus = &object.AddComponent<Engine::Label>();
        // A leftover text makes the last case count: the empty status has to be written, not
        // merely left as it was.
        panel.GameStatus->SetText("old");
        // Stuck clears the board itself and is applied straight to the game, the other layouts go
        // through board.Arrange, and the game under way keeps its deal.
        if (c.Status == "Cannot win game") {
            c.Arrange(board.TheGame());
        } else if (c.Status != "") {
            board.Arrange(c.Arrange);
        }
        panel.UpdateStatus();
        EXPECT_EQ(panel.GameStatus->Text(), c.Status) << c.What;
    }
}

// Nothing here calls UpdateStatus: the text has to change through the game manager once the tapped
// card has arrived.
TEST(DebugCanvas, TheGameManagerRefreshesTheStatusOnceAFlightHasLanded) {
    ViewTest::TestBoard board;
    board.StartUp();
    Engine::SceneObject& object = board.Scene.CreateObject("DebugCanvas");
    auto& panel = object.AddComponent<DebugCanvas>();
    panel.Manager = board.Manager;
    panel.GameStatus = &object.AddComponent<Engine::Label>();
    board.Arrange([](Game& g) {
        Home(g, 9);
        for (int c = 0; c < 4; ++c) {
            Lay(g, Column(g, c + 1),
                std::string("K") + SUITS[c] + " Q" + SUITS[c] + " J" + SUITS[c] + " 10" + SUITS[c]);
        }
    });
    // Arranging the board does not refresh the panel, so the text seen at the end comes from the
    // move.
    EXPECT_EQ(panel.GameStatus->Text(), "");
    // The Ten of Hearts is the last card of column 1 and fits on its foundation. After it lands,
    // the cards left can still all go home, hence the same status as in the arranged position.
    board.Tap(ViewTest::TestBoard::GrabPoint(board.ViewOf("10H")));
    board.Frames(40);
    EXPECT_EQ(panel.GameStatus->Text(), "Can Auto win Game");
}

namespace {

// A Celebration with three templates, the last of them 3D, and a debug panel with its own canvas,
// display and 3D root beside it. C is declared first because the constructor builds the rest in
// C's scene.
struct DebugPlayback {
    Celebration C{{3, {2}}};
    DebugAnimationCanvas* Panel = nullptr;
    Engine::Label* Text = nullptr;
    Engine::SceneObject* Canvas = nullptr;
    Engine::StageView* Display = nullptr;
    Engine::Transform3D* Root3D = nullptr;

    DebugPlayback() {
        Engine::Scene& scene = C.Board.Scene;
        Engine::BuildScope scope(scene);
        Canvas = &scene.CreateObject("DebugAnimationCanvas");
        // Above the 120 that the popup canvas takes in a preview, so debug playback is drawn over
        // it.
        Canvas->AddComponent<Engine::Canvas>().SetSortOrder(126);
        Engine::SceneObject& display = scene.CreateObject("Display", Canvas);
        // The display starts 100 wide and stretched over the canvas height, so the square shape a
        // test finds later is the panel's doing.
        display.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
        display.Transform().SetSizeDelta({100.0f, 0.0f});
        Display = &display.AddComponent<Engine::StageView>();
        Engine::SceneObject& stage = scene.CreateObject("DebugStage");
        stage.AddComponent<Engine::Transform3D>();
        Root3D = &scene.CreateObject("Root", &stage).AddComponent<Engine::Transform3D>();
        Engine::SceneObject& object = scene.CreateObject("Panel");
        Panel = &object.AddComponent<DebugAnimationCanvas>();
        Text = &object.AddComponent<Engine::Label>();
        Panel->SelectedAnimationText = Text;
        // The panel gets the manager's own templates, so its clones carry the same AnimationEvents
        // as those of a real celebration.
        Panel->AnimationTemplates = C.Manager->AnimationTemplates;
        Panel->AnimationCanvas = Canvas->GetComponent<Engine::Canvas>();
        Panel->Card3DDisplay = Engine::Ref<Engine::Graphic>(Display);
        Panel->Animation3DRoot = Root3D;
    }
};

} // namespace

TEST(DebugAnimationCanvas, StepsWrapAroundTheListAndEachStepStopsThePlayback) {
    DebugPlayback d;
    d.C.Frames(1);
    EXPECT_FALSE(d.Canvas->ActiveSelf()) << "hidden from its first frame";
    d.Panel->PlaySelected();
    ASSERT_NE(d.Panel->Playing(), nullptr);
    d.Panel->SelectCountDown();
    // With three templates, a step down from 0 wraps to 2 and the next step up wraps back to 0.
    EXPECT_EQ(d.Panel->SelectedIndex(), 2);
    EXPECT_EQ(d.Text->Text(), "2");
    EXPECT_EQ(d.Panel->Playing(), nullptr);
    EXPECT_EQ(d.C.Cleared, (std::vector<std::string>{"trail"})) << "its trail cards went back";
    d.Panel->SelectCountUp();
    EXPECT_EQ(d.Panel->SelectedIndex(), 0);
    d.Panel->SelectCountUp();
    EXPECT_EQ(d.Text->Text(), "1");

    // The index is 1 when the list is emptied. Wrapping must not divide by the list's size here:
    // both steps have to give 0.
    d.Panel->AnimationTemplates.clear();
    d.Panel->SelectCountDown();
    EXPECT_EQ(d.Panel->SelectedIndex(), 0) << "no templates: the index stays 0";
    d.Panel->SelectCountUp();
    EXPECT_EQ(d.Panel->SelectedIndex(), 0);
    d.Panel->PlaySelected();
    EXPECT_TRUE(d.Canvas->ActiveSelf()) << "the empty canvas is shown";
    EXPECT_EQ(d.Panel->Playing(), nullptr);
}

// Plays the 3D template and then a flat one, and checks parent, placement and display for each,
// then that the end of such a clone leaves the win manager in beat None.
TEST(DebugAnimationCanvas, PlaysFlatAnd3DTemplatesInTheirPlacesAndNeverRaisesTheWinPopup) {
    DebugPlayback d;
    d.C.Frames(1);
    d.Panel->SelectCountDown(); // 2: the 3D one
    d.Panel->PlaySelected();
    Engine::SceneObject* clone = d.Panel->Playing();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), &d.Root3D->Object());
    auto* place = clone->GetComponent<Engine::Transform3D>();
    EXPECT_EQ(place->LocalPosition(), Engine::Vector3(0.0f, 0.0f, 20.0f));
    EXPECT_EQ(place->LocalScale(), Engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_TRUE(d.Display->Enabled());
    EXPECT_FLOAT_EQ(d.Display->Transform().Width(), d.Display->Transform().Height());

    // Stepping from 2 wraps to 0 and stops the 3D playback, so the display has to be switched off
    // by the flat one that follows.
    d.Panel->SelectCountUp(); // 0: a flat one
    d.Panel->PlaySelected();
    clone = d.Panel->Playing();
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->Parent(), d.Canvas);
    EXPECT_EQ(clone->Transform().LocalScale(), Engine::Vector2(1.0f, 1.0f));
    EXPECT_EQ(clone->Transform().AnchoredPosition(), Engine::Vector2(40.0f, 0.0f)) << "its local placement";
    EXPECT_FALSE(d.Display->Enabled());

    // Its end report reaches the manager, which ignores it: no celebration, no popup.
    clone->GetComponent<Quorvel::Animation::AnimationEvents>()->AnimEvent_AnimEnded();
    d.C.Frames(5);
    EXPECT_EQ(d.C.Manager->CurrentBeat(), Beat::None);
    EXPECT_FALSE(d.C.PopupCanvas->Object().ActiveSelf());
    EXPECT_TRUE(d.C.PopupShownAt.empty());
    d.Panel->PlaySelected();
    d.Panel->PlaySelected(); // the first playback stops before the second is cloned
    d.C.Frames(1);
    // The frame before this lets the removal of the earlier clones take effect; a playback that
    // had not been stopped would be a third child.
    EXPECT_EQ(d.Canvas->ChildCount(), 2u) << "the display and one playback";
}
