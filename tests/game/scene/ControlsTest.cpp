// The bar tells the truth: its controls look disabled while input is locked, and "New game" asks
// before it drops a game in play.

#include "game/scene/SceneTestSupport.h"

#include "controller/PlayerProfile.h"
#include "engine/ui/Label.h"
#include "model/GameModelJson.h"
#include "view/CardTravelAnimation.h"

namespace SceneTest {
namespace {

using Quorvel::UI::ConfirmDialog;

// Button state is read from the built bar and dialog, while presses go in as taps, drags and keys.
// After a lock or unlock the tests run a frame before they read the bar.
class ControlsTest : public SceneFixture {
protected:
    struct Looks {
        bool NewGame;
        bool Undo;
    };
    Looks Available() const {
        return {parts.Layout.NewGame.Button->Interactable(), parts.Layout.Undo.Button->Interactable()};
    }
    // The menu buttons: available exactly while input is free.
    bool MenusAvailable() const {
        // The two menu buttons must agree. If they differ the test is marked as failed, but it
        // carries on with the collection button's state.
        const bool collection = parts.Layout.Collection.Button->Interactable();
        EXPECT_EQ(collection, parts.Layout.Sound.Button->Interactable());
        return collection;
    }
    // Each button's caption (and icon) is dimmed exactly when the button is not interactable.
    void ExpectCaptionsFollow() const {
        for (const auto* button :
             {&parts.Layout.NewGame, &parts.Layout.Undo, &parts.Layout.Collection, &parts.Layout.Sound}) {
            // Dimmed means a state tint with alpha below 1. The check works in both directions, so
            // a faded caption on a live button fails just like a bright one on a disabled button.
            const bool dimmed = button->Label->StateTint().A < 1.0f;
            EXPECT_EQ(dimmed, !button->Button->Interactable());
            // An icon is optional; a button without one is judged by its caption alone.
            if (const Engine::Image* icon = button->Icon.Get()) {
                EXPECT_EQ(icon->StateTint().A < 1.0f, dimmed);
            }
        }
    }
    ConfirmDialog& Confirm() const { return *parts.Managers.NewGameConfirm; }
    void TapNewGame() { Tap(Centre(parts.Layout.NewGame.Button->Transform())); }
};

// Only waits a player can see dim the bar: a lock held longer than LockWait::SHOW_AFTER.
TEST_F(ControlsTest, TheBarLooksDisabledExactlyWhileInputIsLockedForAVisibleWait) {
    SaveBoard({{"#5C AH", "KS", "QH", "JC", "10D", "9S", "8H"}, {}, ""});
    BuildScene();
    Drag(GrabPoint(*ViewOf("QH")), Centre(parts.Views.Columns[1]->RT()));
    Frames(1);
    ASSERT_TRUE(Available().NewGame && Available().Undo);
    EXPECT_TRUE(MenusAvailable());

    // Two holders: the bar stays disabled until the last one lets go.
    Manager().Lock();
    Manager().Lock();
    Frames(1);
    EXPECT_TRUE(Available().NewGame && Available().Undo) << "not yet a wait to show";
    Frames(16); // 0.28 s in all
    EXPECT_TRUE(MenusAvailable());
    Frames(2);
    EXPECT_FALSE(Available().NewGame);
    EXPECT_FALSE(Available().Undo);
    EXPECT_FALSE(MenusAvailable());
    ExpectCaptionsFollow();
    Manager().Unlock();
    Frames(1);
    EXPECT_FALSE(Available().NewGame || Available().Undo);
    Manager().Unlock();
    Frames(1);
    EXPECT_TRUE(Available().NewGame && Available().Undo);
    EXPECT_TRUE(MenusAvailable());
    ExpectCaptionsFollow();

    // A tapped card's flight is shorter than a visible wait: the bar never blinks.
    Tap("AH");
    Frames(1);
    ASSERT_NE(ViewOf("AH")->Object().GetComponent<Quorvel::View::CardTravelAnimation>(), nullptr);
    ASSERT_TRUE(Manager().IsLocked());
    for (int frame = 0; frame < FLIGHT_FRAMES; ++frame) {
        EXPECT_TRUE(Available().NewGame && Available().Undo && MenusAvailable()) << frame;
        ExpectCaptionsFollow();
        Frames(1);
    }
    EXPECT_TRUE(Available().NewGame && Available().Undo);
    EXPECT_TRUE(MenusAvailable());
}

TEST_F(ControlsTest, NewGameAsksFirstOnAGameInPlayAndKeepingItChangesNothing) {
    SaveBoard({{"#5C AH", "KS", "QH", "JC", "10D", "9S", "8H"}, {}, ""});
    BuildScene();
    Drag(GrabPoint(*ViewOf("QH")), Centre(parts.Views.Columns[1]->RT()));
    const std::string board = Describe(CurrentGame());
    const auto saved = store->SavedValue(Game::PLAYER_PREF_SAVE_JSON);
    ASSERT_TRUE(saved.has_value());
    const auto profile = store->SavedValue(Quorvel::Controller::PlayerProfile::PLAYER_PREF_PLAYER_PROFILE);
    const std::size_t saves = SaveCount();

    struct Way {
        const char* Name;
        std::function<void()> Keep;
    };
    const Way ways[] = {
        {"the keep button", [&] { Tap(Centre(Confirm().KeepButton->Transform())); }},
        {"escape", [&] { PressKey(Engine::Key::Escape); }},
        // A press on the dimmed board behind it keeps the question open and the board as it is.
        {"a tap on a card behind it, then keep",
         [&] {
             Tap(GrabPoint(*ViewOf("AH")));
             Frames(FLIGHT_FRAMES);
             EXPECT_TRUE(Confirm().IsShown());
             Tap(Centre(Confirm().KeepButton->Transform()));
         }},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.Name);
        TapNewGame();
        ASSERT_TRUE(Confirm().IsShown());
        EXPECT_EQ(Confirm().Question->Text(), "Abandon this game?");
        EXPECT_TRUE(Manager().IsLocked());
        Frames(20);
        EXPECT_FALSE(MenusAvailable()) << "the question holds the screen";
        ExpectCaptionsFollow();
        way.Keep();
        Frames(2);
        EXPECT_FALSE(Confirm().IsShown());
        EXPECT_FALSE(Manager().IsLocked());
        EXPECT_TRUE(MenusAvailable());
        // Nothing changed: the board (escape undid nothing), the stored game, the profile.
        EXPECT_EQ(Describe(CurrentGame()), board);
        EXPECT_EQ(SaveCount(), saves);
        EXPECT_TRUE(store->SavedValue(Game::PLAYER_PREF_SAVE_JSON) == saved);
        EXPECT_TRUE(store->SavedValue(Quorvel::Controller::PlayerProfile::PLAYER_PREF_PLAYER_PROFILE) ==
                    profile);
        EXPECT_FALSE(store->HasUnsavedChanges());
    }

    TapNewGame();
    Tap(Centre(Confirm().GoAheadButton->Transform()));
    EXPECT_FALSE(Confirm().IsShown());
    EXPECT_TRUE(CurrentGame().PlayerMoves().empty());
    // The new deal is stored at once, without moves.
    auto stored = Quorvel::Model::GameModelJson::Read(store->GetString(Game::PLAYER_PREF_SAVE_JSON, ""));
    ASSERT_TRUE(stored.has_value());
    EXPECT_TRUE(stored->PlayerMoves.empty());
    EXPECT_TRUE(Manager().IsLocked()) << "the deal runs";
}

TEST_F(ControlsTest, AnUntouchedOrAWonGameStartsAtOnce) {
    struct Case {
        const char* Name;
        Board Start;
        const char* Play; // the card tapped first, if any
    };
    // In the second case 13 + 13 + 12 + 13 = 51 cards are home and only the king of hearts is
    // left, so a single tap wins. That game has a move behind it, yet it must not ask, because it
    // is already won.
    const Case cases[] = {
        {"untouched", {{"#5C AH", "KS", "QH", "JC", "10D", "9S", "8H"}, {}, ""}, nullptr},
        {"won by its last card",
         {{"KH", "", "", "", "", "", ""},
          {"AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC", "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS",
           "AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH", "AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD"},
          ""},
         "KH"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        SaveBoard(c.Start);
        BuildScene();
        if (c.Play != nullptr) {
            Tap(c.Play);
            Frames(FLIGHT_FRAMES);
            ASSERT_TRUE(CurrentGame().IsWon());
        }
        // Only the address is kept, to tell the new game from the old one; nothing is read through
        // it after the tap.
        const Game* before = &CurrentGame();
        TapNewGame();
        EXPECT_FALSE(Confirm().IsShown());
        EXPECT_NE(&CurrentGame(), before);
        EXPECT_TRUE(CurrentGame().PlayerMoves().empty());
    }
}

// The D key deletes the saved game only in a run with the debug panels.
TEST_F(ControlsTest, TheDeleteKeyWorksOnlyWithTheDebugPanels) {
    for (const bool panels : {false, true}) {
        SCOPED_TRACE(panels ? "with the debug panels" : "without them");
        SaveBoard({{"KC", "QD", "#4D 7D", "8S", "KH", "#3S 2H", "#9D QS"}, {}, ""});
        Content::BoardSceneOptions options;
        options.DebugPanels = panels;
        BuildScene(options);
        PressKey(Engine::Key::D);
        EXPECT_EQ(store->HasKey(Game::PLAYER_PREF_SAVE_JSON), !panels);
        DropScene();
    }
}

} // namespace
} // namespace SceneTest
