/*
 * Tests the game manager on a whole test board: start-up, saving and restoring, new deals, moves
 * and undo, keys, the player profile, card sizes and single instances. Most tests build a
 * TestBoard, call StartUp, which loads or deals a game and binds the views, then act through the
 * manager, the views or key presses. Results are read from the game, the views, the log and a
 * recording store that notes each write. Passing one store to two boards in turn stands for
 * quitting and starting again. The later tests start a new game while cards are still moving, and
 * check that card views are reused.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "controller/DrawMove.h"
#include "controller/PlayerProfile.h"
#include "controller/Statistics.h"
#include "controller/ToAceStackMove.h"
#include "engine/ui/Screen.h"
#include "game/view/TestBoard.h"
#include "model/GameModelJson.h"
#include "model/PlayerProfileModelJson.h"
#include "platform/TestSupport.h"
#include "view/AutoWinAnimation.h"

using namespace ViewTest;
using Engine::Key;
using Engine::Vector2;
using Platform::LogLevel;
using Quorvel::Controller::PlayerProfile;
using Quorvel::View::CardTravelAnimation;
using RulesTest::Column;
using RulesTest::Foundation;
using RulesTest::Lay;

namespace {

constexpr const char* SAVE_KEY = Game::PLAYER_PREF_SAVE_JSON;
constexpr const char* PROFILE_KEY = PlayerProfile::PLAYER_PREF_PLAYER_PROFILE;

// Counts the writes of one key by looking for the exact entry "Set <key>" in the store's journal.
// Clearing Calls beforehand restricts the count to what follows.
int Writes(const RulesTest::RecordingStore& store, const char* key) {
    return static_cast<int>(std::count(store.Calls.begin(), store.Calls.end(), std::string("Set ") + key));
}

// The stored game is the one on the board, freshly dealt: same deck, no moves.
bool StoresFreshDeal(const RulesTest::RecordingStore& store, const Game& game) {
    auto model = Quorvel::Model::GameModelJson::Read(store.GetString(SAVE_KEY, ""));
    // An unreadable text gives no model, and the chain of conditions stops there before anything
    // is dereferenced. The deck is compared as a whole, so the same cards in another order do not
    // pass.
    return model && model->PlayerMoves.empty() && model->Deck && game.GameModel() == nullptr &&
           model->Deck->Equals(game.ToModel().Deck.value());
}

// Reads the level back from the stored text rather than from the profile in memory; -1, which is
// no expected level, means that nothing readable was stored.
int StoredLevel(const RulesTest::RecordingStore& store) {
    auto model = Quorvel::Model::PlayerProfileModelJson::Read(store.GetString(PROFILE_KEY, ""));
    return model ? model->CurrentHandicapLevel : -1;
}

// Draws through the pile's click handler, the way a player does; each click counts as one move, a
// fact the tests on move counts rely on.
void Draws(TestBoard& board, int count) {
    for (int i = 0; i < count; ++i) {
        board.Pile->OnClickDraw();
    }
}

// Every card of the deck on the foundations, Ace to King: a won game.
void WinTheGame(TestBoard& board) {
    board.Arrange([](Game& game) {
        const char* suits[] = {"H", "D", "C", "S"};
        for (int f = 0; f < 4; ++f) {
            std::string cards;
            for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"}) {
                cards += std::string(rank) + suits[f] + " ";
            }
            Lay(game, Foundation(game, f), cards);
        }
    });
    // A failed ASSERT returns from this helper alone, so the calling test would go on with a game
    // that is not won.
    ASSERT_TRUE(board.TheGame().IsWon());
}

} // namespace

// The counter goes 1, 2, 1, 0 here, and the locker is hidden at 0 and not at the first release. An
// Unlock too many is logged and leaves the counter where it is.
TEST(GameManagerLock, TheLockIsACounterAndTheLockerShowsWhileItIsHeld) {
    TestBoard board;
    board.StartUp();
    GameManager& manager = *board.Manager;
    manager.Lock();
    EXPECT_TRUE(board.LockerObject->ActiveSelf());
    manager.Lock();
    manager.Unlock();
    EXPECT_TRUE(manager.IsLocked());
    EXPECT_TRUE(board.LockerObject->ActiveSelf()) << "hidden only when the last holder releases";
    manager.Unlock();
    EXPECT_FALSE(board.LockerObject->ActiveSelf());
    EXPECT_EQ(manager.LockCounter(), 0);
    manager.Unlock();
    EXPECT_TRUE(board.Log.Contains("GameManager.Unlock - Excessive Unlock, lock counter is : 0"));
    EXPECT_EQ(manager.LockCounter(), 0);
    // If the surplus Unlock had taken the counter to -1, this Lock would give 0 and the board
    // would count as free while someone holds it.
    manager.Lock();
    EXPECT_EQ(manager.LockCounter(), 1);
}

// The first part looks at the board one frame into start-up, before a game exists; the second part
// looks at it once StartUp has finished.
TEST(GameManagerStartUp, AFirstRunDealsWithTheDefaultProfileAndStoresTheDealAtOnce) {
    TestBoard board;
    board.Frames(1);
    EXPECT_TRUE(board.LockerObject->ActiveSelf()) << "the board is covered during start-up";
    // The locker covers the board during start-up without a lock being held, so its visibility and
    // the counter are separate things at this stage.
    EXPECT_EQ(board.Manager->LockCounter(), 0);
    EXPECT_EQ(board.Scene.GetScreen().TargetFrameRate(), 60);
    EXPECT_EQ(board.Scene.GetScreen().Orientation(), Engine::ScreenOrientation::Portrait);
    EXPECT_EQ(board.Manager->Game(), nullptr);
    board.StartUp();
    EXPECT_FALSE(board.LockerObject->ActiveSelf());
    ASSERT_NE(board.Manager->Game(), nullptr);
    EXPECT_EQ(board.Manager->PlayerProfile()->CurrentHandicapLevel, 3);
    EXPECT_EQ(PlayerProfile::CurrentInstance(), board.Manager->PlayerProfile());
    EXPECT_EQ(board.TheGame().HandicapLevel, 3);
    EXPECT_EQ(StoredLevel(*board.Store), 3);
    // The deal is stored before any move is made, which is what lets a restart give it back.
    EXPECT_TRUE(StoresFreshDeal(*board.Store, board.TheGame()));
    // Start-up sized the cards: the columns and foundations are a card wide.
    EXPECT_FLOAT_EQ(board.Column(1).LayoutElement->PreferredWidth(), board.Manager->CardSize().X);
    EXPECT_FLOAT_EQ(board.Foundations[3]->LayoutElement->PreferredHeight(), board.Manager->CardSize().Y);

    board.Tap(TestBoard::CenterOf(board.Pile->DrawCard->Transform()));
    EXPECT_EQ(board.TheGame().PlayerMoves().size(), 1u);
    EXPECT_TRUE(board.Store->HasKey(SAVE_KEY));
}

// A restart (or a kill) before the first move gives back the same deal, not a new one.
TEST(GameManagerStartUp, TheDealtGameIsTheGameARestartGivesBack) {
    auto store = std::make_shared<RulesTest::RecordingStore>();
    std::vector<std::string> dealt;
    {
        TestBoard first({.Store = store});
        first.StartUp();
        // A second deal replaces the one made at start-up, so the test also shows that
        // StartNewGame stores its own deal over the earlier one.
        first.Manager->StartNewGame();
        dealt = first.TheGame().DebugLines();
    }
    // The boards share nothing but the store, and this one gets its own Ticks value, so equal
    // lines have to come from the saved text.
    TestBoard second({.Ticks = 7, .Store = store});
    second.StartUp();
    EXPECT_EQ(second.TheGame().DebugLines(), dealt);
    EXPECT_TRUE(second.TheGame().PlayerMoves().empty());
    EXPECT_EQ(second.TheGame().HandicapLevel, 3);
}

// Four draws are played on one board and picked up by the next, which must show the same cards,
// hold the same four moves and be able to undo them.
TEST(GameManagerStartUp, ASavedGameIsRestoredWithItsMovesAndUndoGoesOn) {
    auto store = std::make_shared<RulesTest::RecordingStore>();
    std::vector<std::string> board1;
    {
        TestBoard first({.Store = store});
        first.StartUp();
        Draws(first, 4);
        board1 = first.TheGame().DebugLines();
    }
    // Emptied so that the count of profile writes below covers the second start and not the first.
    store->Calls.clear();
    TestBoard second({.Ticks = 7, .Store = store});
    second.StartUp();
    EXPECT_EQ(second.TheGame().DebugLines(), board1);
    EXPECT_EQ(second.TheGame().PlayerMoves().size(), 4u);
    EXPECT_EQ(Writes(*store, PROFILE_KEY), 0) << "the profile is not written at start";
    // After four draws the playable card is in the third slot; this checks that the restored game
    // was also drawn, not just loaded.
    EXPECT_EQ(second.Pile->DrawnCards[2]->Card(), second.TheGame().DrawStack()->CardAvailable());
    // Undoing works on a restored move just as on a fresh one: four moves become three.
    second.PressKey(Key::Escape);
    EXPECT_EQ(second.TheGame().PlayerMoves().size(), 3u);
    EXPECT_TRUE(second.Log.Contains("GameManager.Update - Escape key pressed"));
}

// An undo has to be saved like a move. With four draws and two undos, a store written at moves
// alone would bring back four moves.
TEST(GameManagerStartUp, MovesUndoneBeforeQuittingStayUndoneAtTheNextStart) {
    auto store = std::make_shared<RulesTest::RecordingStore>();
    std::vector<std::string> left;
    {
        TestBoard first({.Store = store});
        first.StartUp();
        Draws(first, 4);
        first.PressKey(Key::Escape);
        first.PressKey(Key::Escape);
        ASSERT_EQ(first.TheGame().PlayerMoves().size(), 2u);
        left = first.TheGame().DebugLines();
    }
    TestBoard second({.Ticks = 7, .Store = store});
    second.StartUp();
    EXPECT_EQ(second.TheGame().PlayerMoves().size(), 2u);
    EXPECT_EQ(second.TheGame().DebugLines(), left);
}

// The player's text is never destroyed: it is kept in a file beside the store before the new
// game's first move overwrites the key.
TEST(GameManagerStartUp, AnUnreadableSavedGameGivesANewGameAndIsKeptBesideTheStore) {
    // A whole game of a rule this program does not know (the first type above its own) is never
    // played with another rule.
    std::string unknownRule;
    {
        Platform::LogCapture quiet;
        // This game is played without a board, so the services it may use are set up by hand and
        // reset at the end of the block, before the boards below are built.
        Platform::Services::SetPreferences(std::make_shared<RulesTest::RecordingStore>());
        Quorvel::Model::RuleSetModel drawThree;
        drawThree.Type = Quorvel::Model::RuleSetType::DrawThree;
        Quorvel::Controller::Game played(drawThree, 5, 0);
        played.DoMove(std::make_unique<Quorvel::Controller::DrawMove>(played.DrawStack(), played.RuleSet()));
        Quorvel::Model::GameModel record = played.ToModel();
        // The record is otherwise complete, with a deck and one move, so the rule type is the sole
        // reason to refuse it.
        record.RuleSetType = static_cast<Quorvel::Model::RuleSetType>(3);
        unknownRule = Quorvel::Model::GameModelJson::Write(record);
        Platform::Services::Reset();
    }
    // Three ways to be unreadable: text that is not JSON, JSON with little but a rule type in it,
    // and a full record with an unknown rule.
    for (const std::string& text :
         {std::string("not a saved game"), std::string(R"({"RuleSetType":7})"), unknownRule}) {
        auto store = std::make_shared<RulesTest::RecordingStore>();
        store->SetString(SAVE_KEY, text);
        TestBoard board({.Store = store});
        PlatformTest::TempFolder folder;
        // The data folder has to be set before StartUp, since that is when the text is put aside.
        Platform::Services::SetDataFolder(folder.Path());
        board.StartUp();
        std::vector<std::filesystem::path> kept(std::filesystem::directory_iterator(folder.Path()), {});
        // Exactly one file per text, and its content must match to the byte, as it is the player's
        // sole copy once the new game is stored.
        ASSERT_EQ(kept.size(), 1u) << text;
        EXPECT_EQ(PlatformTest::ReadFile(kept[0]), text);
        EXPECT_EQ(board.Log.Count(LogLevel::Error,
                                  "GameManager.ObtainGame - the unreadable saved game is kept in : " +
                                      kept[0].string()),
                  1)
            << text;
        ASSERT_NE(board.Manager->Game(), nullptr) << text;
        EXPECT_TRUE(board.TheGame().IsPlayable()) << text;
        EXPECT_TRUE(board.TheGame().PlayerMoves().empty()) << text;
        // The new deal writes the profile once; compare the start with a readable game, which does
        // not write it at all.
        EXPECT_EQ(Writes(*store, PROFILE_KEY), 1) << text;
        EXPECT_EQ(board.Column(7).CardViewsList().size(), 7u) << text;
    }
}

// The level of the next deal depends on how the game left behind went: a win lowers it, a loss
// after enough moves raises it, and a game hardly begun leaves it alone.
TEST(GameManagerNewGame, TheHandicapLevelFollowsTheGameLeft) {
    struct Case {
        const char* Name;
        int Draws;
        int Undos;
        bool Won;
        int Level;
    };
    // Starting from the default 3, a win gives 1 and an unfinished game gives 5 once six moves
    // stand. Five moves are too few, and moves taken back do not count, which is why six draws
    // undone leave the level at 3.
    const Case cases[] = {
        {"won", 0, 0, true, 1},
        {"five moves", 5, 0, false, 3},
        {"six moves", 6, 0, false, 5},
        {"six moves undone", 6, 6, false, 3}, // the lone draw stays, one move is left
    };
    for (const Case& c : cases) {
        TestBoard board;
        board.StartUp();
        if (c.Won) {
            WinTheGame(board);
        }
        Draws(board, c.Draws);
        for (int i = 0; i < c.Undos; ++i) {
            board.Manager->UndoMove();
        }
        // The old game is kept as an address for the comparison and is not dereferenced after
        // StartNewGame, which drops it.
        Game* old = board.Manager->Game();
        board.Manager->StartNewGame();
        EXPECT_NE(board.Manager->Game(), old);
        EXPECT_EQ(board.TheGame().HandicapLevel, c.Level) << c.Name;
        EXPECT_EQ(board.Manager->PlayerProfile()->CurrentHandicapLevel, c.Level) << c.Name;
        EXPECT_EQ(StoredLevel(*board.Store), c.Level) << c.Name;
        // The stored game must be the new deal without moves, so nothing of the game just left
        // remains under the key.
        EXPECT_TRUE(StoresFreshDeal(*board.Store, board.TheGame())) << c.Name;
        EXPECT_TRUE(board.Log.Contains("GameManager.StartNewGame"));
        EXPECT_EQ(board.ColumnViewNames(7).size() > 0, true);
        EXPECT_EQ(board.Column(7).CardViewsList().size(), 7u) << "the new game is drawn";
    }
}

// A game carries its own win event, so the manager has to subscribe again for each game it starts.
// The old pointer is not used after the new deal.
TEST(GameManagerNewGame, TheWinOfTheOldGameNoLongerReachesTheManager) {
    TestBoard board;
    board.StartUp();
    Game* old = board.Manager->Game();
    EXPECT_TRUE(old->OnGameWin.HasSubscribers());
    board.Manager->StartNewGame();
    EXPECT_TRUE(board.TheGame().OnGameWin.HasSubscribers());
}

// The win is raised inside the move; whatever its handler does (here: a new game, which drops the
// old one with its moves), the manager must not look at the move afterwards.
TEST(GameManagerPlay, TheWinningMoveMayTakeItsGameAwayWithIt) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game& game) {
        const char* suits[] = {"H", "D", "C", "S"};
        for (int f = 0; f < 4; ++f) {
            std::string cards;
            for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q"}) {
                cards += std::string(rank) + suits[f] + " ";
            }
            // Three foundations are complete, and the fourth, for spades, lacks its King, which
            // lies alone in column 1. One move therefore wins the game.
            Lay(game, Foundation(game, f), f == 3 ? cards : cards + "K" + suits[f]);
        }
        Lay(game, Column(game, 1), "KS");
    });
    auto& run = board.Scene.CreateObject("AutoWin").AddComponent<Quorvel::View::AutoWinAnimation>();
    run.Manager = board.Manager;
    board.Manager->AutoWinAnimation = &run;
    Game& won = board.TheGame();
    // The handler runs inside the winning move and replaces the game, so the move, its stacks and
    // the reference `won` are all gone by the time PerformMove continues.
    won.OnGameWin.Subscribe([&board] { board.Manager->StartNewGame(); });
    auto move = std::make_unique<Quorvel::Controller::ToAceStackMove>(
        won.RuleSet(), &Column(won, 1), &Foundation(won, 3), board.CardOf("KS"));
    // The result has to be true even so, which means the manager must have what it needs before it
    // raises the win or take it from the new state.
    EXPECT_TRUE(board.Manager->PerformMove(std::move(move)));
    EXPECT_FALSE(board.TheGame().IsWon()) << "the handler dealt a new game";
}

// The same key press is tried under a lock, after the release and on a won game; only the second
// may change the number of moves.
TEST(GameManagerKeys, EscapeUndoesUnlessLockedOrWon) {
    TestBoard board;
    board.StartUp();
    Draws(board, 2);
    board.Manager->Lock();
    board.PressKey(Key::Escape);
    EXPECT_EQ(board.TheGame().PlayerMoves().size(), 2u);
    EXPECT_FALSE(board.Log.Contains("Escape key pressed"));
    board.Manager->Unlock();
    board.PressKey(Key::Escape);
    EXPECT_EQ(board.TheGame().PlayerMoves().size(), 1u);
    // With one draw left, the playable card is in the first slot, where the restored game with
    // four draws had it in the third.
    EXPECT_EQ(board.Pile->DrawnCards[0]->Card(), board.TheGame().DrawStack()->CardAvailable())
        << "the views are redrawn after the undo";

    // The win is arranged on the board, not played, so the number of moves is read afterwards and
    // compared with itself. The key and the direct call to UndoMove must both refuse.
    WinTheGame(board);
    std::size_t moves = board.TheGame().PlayerMoves().size();
    board.PressKey(Key::Escape);
    board.Manager->UndoMove();
    EXPECT_EQ(board.TheGame().PlayerMoves().size(), moves);
    EXPECT_TRUE(board.TheGame().IsWon());
}

// The key removes the stored text and nothing else: the game on the board keeps its move and can
// be played on.
TEST(GameManagerKeys, DDeletesTheSavedGameAndLeavesTheBoard) {
    TestBoard board;
    board.StartUp();
    Draws(board, 1);
    ASSERT_TRUE(board.Store->HasKey(SAVE_KEY));
    // A debug aid: without the debug panels a stray D deletes nothing.
    board.PressKey(Key::D);
    EXPECT_TRUE(board.Store->HasKey(SAVE_KEY));
    EXPECT_FALSE(board.Log.Contains("D key"));
    board.Manager->DeleteKeyEnabled = true;
    board.PressKey(Key::D);
    EXPECT_FALSE(board.Store->HasKey(SAVE_KEY));
    EXPECT_EQ(board.TheGame().PlayerMoves().size(), 1u);
    EXPECT_EQ(board.Log.Count(LogLevel::Info, "D key"), 1);
    // The key is gone from the store by now, so a second press finds nothing and must not log a
    // second deletion.
    board.PressKey(Key::D);
    EXPECT_EQ(board.Log.Count(LogLevel::Info, "D key"), 1) << "nothing to clean the second time";
}

// A lone Five has nowhere to go: no other card is on the board, and a foundation starts with an
// Ace. The tap must not start a flight or leave a lock behind, or the board would stay blocked.
TEST(GameManagerPlay, ACardWithoutAMoveIsLoggedAndStays) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game& game) { Lay(game, Column(game, 1), "5H"); });
    board.Tap(TestBoard::GrabPoint(board.ViewOf("5H")));
    EXPECT_TRUE(board.Log.Contains("GameManager.AutoPlayCard - Move not available for card : Five Heart"));
    EXPECT_EQ(board.ViewOf("5H").Object().GetComponent<CardTravelAnimation>(), nullptr);
    EXPECT_EQ(board.Manager->LockCounter(), 0);
    // A null card is accepted and ignored; reaching the end of the test is the check.
    board.Manager->AutoPlayCard(nullptr);
}

TEST(GameManagerPlay, DrawingFromAnEmptyPileIsStillAMove) {
    TestBoard board;
    board.StartUp();
    board.Arrange([](Game& game) {
        // Deals the whole deck round the columns so that none is left to draw. The step runs 1, 2,
        // ... 7 and back to 1 (7 % 7 + 1), which gives eight cards to columns 1 to 3 and seven to
        // the rest.
        int column = 1;
        for (Card& card : game.Deck().Cards()) {
            Column(game, column).AddCard(&card);
            column = column % 7 + 1;
        }
    });
    ASSERT_TRUE(board.TheGame().DrawStack()->Cards().empty());
    // With nothing to draw and nothing drawn, the move changes no card, yet it is recorded and can
    // be counted.
    board.Manager->DrawCard();
    EXPECT_EQ(board.TheGame().PlayerMoves().size(), 1u);
}

TEST(GameManagerPlay, StackViewsAreFoundByKindAndPosition) {
    TestBoard board;
    board.StartUp();
    Game& game = board.TheGame();
    EXPECT_EQ(board.Manager->GetCardStackView(game.DrawStack()), board.Pile);
    EXPECT_EQ(board.Manager->GetCardStackView(&Foundation(game, 0)), board.Foundations[0]);
    EXPECT_EQ(board.Manager->GetCardStackView(&Column(game, 5)), &board.Column(5));
    EXPECT_EQ(board.Manager->GetCardStackView(nullptr), nullptr);
    // This stack belongs to no game, so a lookup by address would find nothing for it.
    Quorvel::Controller::BotStack stranger(5);
    EXPECT_EQ(board.Manager->GetCardStackView(&stranger), &board.Column(5)) << "same kind, same position";
}

// A scene with one column view too few: the columns stay unbound and the error says why; the
// foundations and the draw pile are bound as usual.
TEST(GameManagerViews, AViewCountThatDoesNotMatchTheGameIsLoggedAndLeavesThatGroupUnbound) {
    TestBoard board;
    // Removed before StartUp, because that is when the views are bound to the stacks.
    board.Manager->BotCardStackViews.pop_back();
    board.StartUp();
    EXPECT_EQ(board.Log.Count(LogLevel::Error,
                              "BoardViews.SetupCardStacks - the column views do not match the "
                              "game, left unbound : 6 views for 7 stacks"),
              1);
    EXPECT_EQ(board.Log.Count(LogLevel::Error, "BoardViews.SetupCardStacks - the foundation"), 0);
    // The six columns that still have a view in the manager's list stay unbound too: the group is
    // bound as a whole or not at all, so no view shows a wrong column. board.Columns still holds
    // all seven.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(board.Columns[static_cast<std::size_t>(i)]->CardStack(), nullptr) << "column " << i;
    }
    EXPECT_EQ(board.Foundations[0]->CardStack(), &Foundation(board.TheGame(), 0));
    EXPECT_EQ(board.Pile->CardStack(), board.TheGame().DrawStack());
}

TEST(GameManagerProfile, ClearingGivesTheDefaultsAndWritesThem) {
    TestBoard board;
    board.StartUp();
    PlayerProfile& profile = *board.Manager->PlayerProfile();
    // Each value differs from its default, and the save is checked before the clear, so the
    // defaults found later cannot be leftovers.
    profile.CurrentHandicapLevel = 7;
    profile.SelectedAnimation = 2;
    profile.UnlockedAnimationsIndex = {1, 4};
    profile.SoundVolume = 0.3f;
    board.Manager->SavePlayerProfile();
    ASSERT_EQ(StoredLevel(*board.Store), 7);
    board.Manager->ClearPlayerProfile();
    // Fetched anew after the clear; the reference taken earlier is not used again.
    PlayerProfile& cleared = *board.Manager->PlayerProfile();
    EXPECT_EQ(cleared.CurrentHandicapLevel, 3);
    EXPECT_EQ(cleared.SelectedAnimation, -1);
    EXPECT_TRUE(cleared.UnlockedAnimationsIndex.empty());
    EXPECT_EQ(cleared.SoundVolume, 1.0f);
    EXPECT_EQ(PlayerProfile::CurrentInstance(), &cleared);
    EXPECT_EQ(StoredLevel(*board.Store), 3);
    // A later change must reach the store, which shows that the manager saves the profile it now
    // hands out.
    cleared.CurrentHandicapLevel = 4;
    board.Manager->SavePlayerProfile();
    EXPECT_EQ(StoredLevel(*board.Store), 4);
}

TEST(GameManagerProfile, AnUnreadableProfileGivesTheDefaults) {
    auto store = std::make_shared<RulesTest::RecordingStore>();
    // Not even the start of this text can be read, so every field takes its default, unlike the
    // partly readable text in the next test.
    store->SetString(PROFILE_KEY, "{broken");
    TestBoard board({.Store = store});
    board.StartUp();
    EXPECT_EQ(board.Manager->PlayerProfile()->CurrentHandicapLevel, 3);
}

// One bad number must not cost the player the unlocked animations: the text is kept beside the
// store before anything overwrites it, and what still reads of it stays the player's.
TEST(GameManagerProfile, AnUnreadableProfileIsKeptAsideAndWhatReadsOfItIsKept) {
    // NaN is not a JSON number, so a strict reader rejects the whole text for one field. The
    // fields around it are sound and must survive: level 5, selection 1 and animations 3 and 1;
    // the volume alone falls back to 1.0.
    const std::string text =
        R"({"CurrentHandicapLevel":5,"PlayRandomAnimations":false,"SelectedAnimation":1,)"
        R"("UseAutoWin":true,"SoundVolume":NaN,"UnlockedAnimationsIndex":[3,1]})";
    auto store = std::make_shared<RulesTest::RecordingStore>();
    store->SetString(PROFILE_KEY, text);
    // The test's own write is wiped from the journal, so that the single profile write expected
    // below is the manager's.
    store->Calls.clear();
    TestBoard board({.Store = store});
    PlatformTest::TempFolder folder;
    Platform::Services::SetDataFolder(folder.Path());
    board.StartUp();

    std::vector<std::filesystem::path> kept(std::filesystem::directory_iterator(folder.Path()), {});
    ASSERT_EQ(kept.size(), 1u);
    // rfind with position 0 matches at the very start or not at all, so this tests that the file
    // name begins with the key and the marker; the rest of the name is left open.
    EXPECT_EQ(kept[0].filename().string().rfind(std::string(PROFILE_KEY) + ".unreadable-", 0), 0u);
    EXPECT_EQ(PlatformTest::ReadFile(kept[0]), text);
    EXPECT_EQ(board.Log.Count(LogLevel::Error,
                              "GameManager.LoadPlayerProfile - the unreadable profile is kept in : " +
                                  kept[0].string()),
              1);
    const PlayerProfile& profile = *board.Manager->PlayerProfile();
    EXPECT_EQ(profile.UnlockedAnimationsIndex, (std::vector<std::int32_t>{3, 1}));
    EXPECT_EQ(profile.CurrentHandicapLevel, 5);
    EXPECT_EQ(profile.SelectedAnimation, 1);
    EXPECT_EQ(profile.SoundVolume, 1.0f);
    // No saved game: the first deal wrote the profile, and it holds what was read.
    ASSERT_EQ(Writes(*store, PROFILE_KEY), 1);
    // What was stored has to contain the rescued animations, otherwise the next start would lose
    // them although this one kept them.
    auto stored = Quorvel::Model::PlayerProfileModelJson::Read(store->GetString(PROFILE_KEY, ""));
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->UnlockedAnimationsIndex, (std::vector<std::int32_t>{3, 1}));
}

// The manager takes its card size once, at start-up. A later measurement changes the getter's
// value, but cards already laid out by the first size stay consistent with it.
TEST(CardSize, TheFirstMeasureFixesTheManagersSize) {
    TestBoard board;
    Engine::SceneObject& sample = board.Scene.CreateObject("Sample200", board.PlayZoneObject);
    sample.Transform().SetSizeDelta({200.0f, 10.0f});
    board.Sizes->SampleForWidth = &sample.Transform();
    board.StartUp();
    // The height follows from the width by the factor 1.596, so a 200 wide sample gives 319.2; the
    // sample's own height of 10 plays no part.
    EXPECT_EQ(board.Manager->CardSize(), (Vector2{200.0f, 200.0f * 1.596f}));
    EXPECT_NEAR(board.Manager->CardSize().Y, 319.2f, 1e-3f);
    sample.Transform().SetSizeDelta({300.0f, 10.0f});
    // Measured again, the getter gives 300 while the manager still answers 200.
    board.Sizes->SetupCardSize();
    EXPECT_FLOAT_EQ(board.Sizes->CardSize().X, 300.0f);
    EXPECT_FLOAT_EQ(board.Manager->CardSize().X, 200.0f);
}

// The zone's anchors are fractions of the screen. A safe area of 2300 out of 2400 in height gives
// an upper anchor of about 0.9583 and leaves the lower one at 0; without a safe area the zone
// spans the whole screen.
TEST(CardSize, ThePlayZoneCoversTheSafeArea) {
    struct Case {
        int Height;
        std::optional<Engine::Rect> Safe;
        Vector2 Max;
    };
    const Case cases[] = {
        {1920, std::nullopt, {1.0f, 1.0f}},
        {2400, Engine::Rect{0.0f, 0.0f, 1080.0f, 2300.0f}, {1.0f, 2300.0f / 2400.0f}},
    };
    for (const Case& c : cases) {
        TestBoard board({.ScreenHeight = c.Height, .SafeArea = c.Safe});
        board.StartUp();
        Engine::RectTransform& zone = board.PlayZoneObject->Transform();
        EXPECT_EQ(zone.AnchorMin(), (Vector2{0.0f, 0.0f}));
        EXPECT_FLOAT_EQ(zone.AnchorMax().X, c.Max.X);
        EXPECT_FLOAT_EQ(zone.AnchorMax().Y, c.Max.Y);
    }
    EXPECT_NEAR(2300.0f / 2400.0f, 0.9583f, 1e-4f);
}

// A second GameManager takes its whole object with it, including the skin manager and size getter
// beside it, while the three instance pointers go on naming the first ones.
TEST(SingleInstances, ASecondManagerGoesAwayAndTheFirstStays) {
    TestBoard board;
    board.StartUp();
    // Set away from 60 so that the value found below can only come from the second manager, which
    // applies its settings as soon as it is added, before any frame runs.
    board.Scene.GetScreen().SetTargetFrameRate(30);
    Engine::SceneObject& extra = board.Scene.CreateObject("SecondManager");
    extra.AddComponent<GameManager>();
    auto& skins = extra.AddComponent<Quorvel::Manager::SkinManager>();
    auto& sizes = extra.AddComponent<Quorvel::View::CardSizeGetter>();
    Engine::Ref<Engine::SceneObject> extraRef(&extra);
    Engine::Ref<Quorvel::Manager::SkinManager> skinsRef(&skins);
    Engine::Ref<Quorvel::View::CardSizeGetter> sizesRef(&sizes);
    EXPECT_EQ(board.Scene.GetScreen().TargetFrameRate(), 60) << "its settings apply all the same";
    // The removal has taken effect after one frame, so the Ref is tested after this and not right
    // after AddComponent.
    board.Frames(1);
    EXPECT_FALSE(extraRef);
    EXPECT_EQ(GameManager::Instance(), board.Manager);
    EXPECT_EQ(Quorvel::Manager::SkinManager::Instance(), board.Skins);
    EXPECT_EQ(Quorvel::View::CardSizeGetter::Instance(), board.Sizes);
}

// Unlike a second GameManager, these two remove the component and leave the object, which may
// carry other things.
TEST(SingleInstances, ASecondSkinManagerOrSizeGetterRemovesOnlyItself) {
    TestBoard board;
    board.StartUp();
    Engine::SceneObject& extra = board.Scene.CreateObject("Extra");
    Engine::Ref<Quorvel::Manager::SkinManager> skins(&extra.AddComponent<Quorvel::Manager::SkinManager>());
    Engine::Ref<Quorvel::View::CardSizeGetter> sizes(&extra.AddComponent<Quorvel::View::CardSizeGetter>());
    Engine::Ref<Engine::SceneObject> extraRef(&extra);
    board.Frames(1);
    EXPECT_FALSE(skins);
    EXPECT_FALSE(sizes);
    EXPECT_TRUE(extraRef);
}

// --- starting a new game while cards are in motion

class NewGameInMotion : public ::testing::TestWithParam<bool> {
protected:
    void SetUp() override {
        board.StartUp();
        board.Arrange([](Game& game) {
            // Offers two kinds of flight: the Ace of Spades can go to a foundation alone, and the
            // Queen of Spades can go on the King of Diamonds with the Jack and the Ten behind her.
            Lay(game, Column(game, 1), "#2C KH QS JH 10S");
            Lay(game, Column(game, 2), "#3C AS");
            Lay(game, Column(game, 3), "KD");
        });
    }
    bool WithLayer() const { return GetParam(); }
    // The parameter is already set when the fixture object is built, so it can be used in a
    // member's initializer.
    TestBoard board{{.WithDraggedCardRect = GetParam()}};
};

TEST_P(NewGameInMotion, AFlightInTheAirIsCalledOffAndItsMoveNeverReachesTheNewGame) {
    for (const char* card : {"AS", "QS"}) {
        // Laid out again in each pass, as the pass before ended with a new deal.
        board.Arrange([](Game& game) {
            Lay(game, Column(game, 1), "#2C KH QS JH 10S");
            Lay(game, Column(game, 2), "#3C AS");
            Lay(game, Column(game, 3), "KD");
        });
        CardView& flying = board.ViewOf(card);
        board.Manager->AutoPlayCard(board.CardOf(card));
        // Ten frames put the card in mid-flight; the lock held for the flight confirms that it has
        // not landed yet.
        board.Frames(10);
        ASSERT_EQ(board.Manager->LockCounter(), 1);
        board.Manager->StartNewGame();
        // The new game has to release the flight's lock itself, because the flight will not land
        // to do so.
        EXPECT_EQ(board.Manager->LockCounter(), 0) << card;
        EXPECT_FALSE(board.LockerObject->ActiveSelf());
        // Time enough for a forgotten flight to land. It would then add its move to the new game,
        // overwrite the stored deal or release the lock a second time, and each of these is
        // checked below.
        board.Frames(60);
        EXPECT_TRUE(board.TheGame().PlayerMoves().empty()) << card;
        EXPECT_TRUE(StoresFreshDeal(*board.Store, board.TheGame())) << card;
        EXPECT_EQ(board.Manager->LockCounter(), 0);
        EXPECT_EQ(board.Log.Count(LogLevel::Warning, "Excessive Unlock"), 0);
        // With the layer, the card must no longer hang on it; without the layer, the comparison is
        // with null and asks that the view still has a parent.
        EXPECT_NE(flying.Object().Parent(),
                  board.Manager->DraggedCardRect ? &board.Manager->DraggedCardRect->Object() : nullptr);
        // A fresh deal has as many cards in a column as the column's number, so a view left over
        // or missing shows in the count.
        for (int c = 1; c <= 7; ++c) {
            EXPECT_EQ(board.Column(c).CardViewsList().size(), static_cast<std::size_t>(c));
        }
        // The board answers again.
        board.Tap(TestBoard::CenterOf(board.Pile->DrawCard->Transform()));
        EXPECT_EQ(board.TheGame().PlayerMoves().size(), 1u);
        board.Manager->StartNewGame();
    }
}

TEST_P(NewGameInMotion, AHeldDragMakesNoMoveInTheNewGame) {
    // The first card of a full column 7: its view stays with the column across the new deal (seven
    // cards again) and is bound to the new game's first card there.
    board.Arrange([](Game& game) { Lay(game, Column(game, 7), "KD QC JH 10C 9H 8C 7H"); });
    CardView& king = board.ViewOf("KD");
    Vector2 grab = TestBoard::GrabPoint(king);
    board.Press(grab);
    board.MoveTo(grab + Vector2{0.0f, -60.0f});
    // The drag must really have begun before the new game starts, or the rest would prove nothing.
    ASSERT_TRUE(king.IsDragged());
    board.Manager->StartNewGame();
    // In the new game that view shows the Queen of Hearts, which would fit on column 5's King.
    board.Arrange([](Game& game) {
        Lay(game, Column(game, 7), "QH");
        Lay(game, Column(game, 5), "KS");
    });
    // The view under the finger is the same object but now stands for another card. A drag that
    // went on would carry the Queen of Hearts to the King of Spades, a legal move.
    ASSERT_EQ(board.Column(7).CardViewsList().front().Get(), &king);
    board.MoveTo(TestBoard::CenterOf(board.Column(5).RT()));
    board.Release(TestBoard::CenterOf(board.Column(5).RT()));
    // The release must change nothing: no move is recorded, and the King of Spades is still alone
    // in column 5.
    EXPECT_TRUE(board.TheGame().PlayerMoves().empty());
    EXPECT_EQ(board.ColumnViewNames(5), "KS");
    EXPECT_FALSE(king.IsDragged());
    board.Frames(2);
    if (WithLayer()) {
        EXPECT_EQ(board.Manager->DraggedCardRect->ChildCount(), 0u);
    }
    // The views of the source and the target column must be children of their own column again,
    // wherever the drag had put them.
    for (int c : {5, 7}) {
        for (const Engine::Ref<CardView>& view : board.Column(c).CardViewsList()) {
            EXPECT_EQ(view->Object().Parent(), &board.Column(c).Object());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(WithAndWithoutMovingCardsLayer, NewGameInMotion, ::testing::Bool());

// Plays rounds of draws, moves, undos and new deals, and checks that after three of them the pool
// serves the rest without building another view.
TEST(Pooling, SteadyPlayBuildsNoNewCardViewsOnceThePoolIsWarm) {
    TestBoard board;
    board.StartUp();
    auto round = [&board] {
        Draws(board, 4);
        for (BotCardStackView* column : board.Columns) {
            if (!column->CardViewsList().empty()) {
                // The last card of each column that has any is tried, whether it has a move or
                // not; two frames let the move finish and its views settle.
                board.Manager->AutoPlayCard(column->CardViewsList().back()->Card(), 0.0f);
                board.Frames(2);
            }
        }
        for (int i = 0; i < 3; ++i) {
            board.Manager->UndoMove();
        }
        board.Manager->StartNewGame();
        board.Frames(2);
    };
    for (int i = 0; i < 3; ++i) {
        round();
    }
    int built = board.CardViewsBuilt;
    // Idle and used views are added up, since views pass between the two groups all the time; the
    // sum changes only when the pool itself grows or loses one.
    std::size_t pooled = board.CardPool->IdleCount() + board.CardPool->InUseCount();
    for (int i = 0; i < 6; ++i) {
        round();
    }
    EXPECT_EQ(board.CardViewsBuilt, built);
    EXPECT_EQ(board.CardPool->IdleCount() + board.CardPool->InUseCount(), pooled);
    // The seven columns alone need 1 + 2 + ... + 7 = 28 views, and the draw pile needs some more.
    // This guards against a counter that was not counting.
    EXPECT_GT(built, 28);
}

// The same deal again: the seed and easing of the game, dealt from the start, stored to the byte as
// its first deal was; the try left counts as lost and the level of the next deal stays.
TEST(GameManagerRestartDeal, TheSameDealAgainIsByteEqualToTheFirstDealOfItsSeed) {
    TestBoard board;
    board.StartUp();
    board.Manager->StartNewGame();
    // Kept as raw text, since the restart is compared with it byte by byte.
    const std::string first = board.Store->GetString(SAVE_KEY, "");
    const std::int32_t seed = board.TheGame().Deck().Seed;
    const std::int32_t level = board.TheGame().HandicapLevel;
    // A game built here from the same seed and level writes the same text, so nothing besides
    // these two and the default rules goes into a deal.
    EXPECT_EQ(first, Quorvel::Model::GameModelJson::Write(
                         Game(Quorvel::Model::RuleSetModel{}, seed, level).ToModel()));

    // No move has been made, so restarting does not count as a game played.
    board.Manager->RestartDeal(); // untouched: nothing to count
    EXPECT_EQ(board.Manager->Statistics()->GamesPlayed(), 0);
    // Eight draws are more than the six that raise the level at an ordinary new game. The restart
    // records a loss all the same but keeps the level, as it deals the same game again.
    Draws(board, 8);
    board.Manager->RestartDeal();
    EXPECT_EQ(board.Store->GetString(SAVE_KEY, ""), first);
    EXPECT_TRUE(board.TheGame().PlayerMoves().empty());
    // 52 cards less the 28 in the columns leave 24 to draw.
    EXPECT_EQ(board.TheGame().DrawStack()->CardsToBePlayed().size(), 24u);
    EXPECT_EQ(board.Column(7).CardViewsList().size(), 7u) << "the deal is drawn again";
    EXPECT_EQ(board.Manager->Statistics()->GamesPlayed(), 1);
    EXPECT_EQ(board.Manager->Statistics()->GamesWon(), 0);
    EXPECT_EQ(board.Manager->PlayerProfile()->CurrentHandicapLevel, level);
    // The loss has to be in the store as well, not just in the statistics held in memory.
    EXPECT_EQ(board.Store->GetString(Quorvel::Controller::Statistics::PLAYER_PREF_STATISTICS, "").empty(),
              false);
}
