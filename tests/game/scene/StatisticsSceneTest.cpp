// The statistics count every finished game exactly once: a win when its celebration begins (in the
// save that stores its unlock), a game left with moves as lost, and nothing for a restart, also
// when the program is killed at any point.

#include "game/scene/SceneTestSupport.h"

#include "content/StatisticsTexts.h"
#include "controller/PlayerProfile.h"
#include "controller/Statistics.h"
#include "controller/ToAceStackMove.h"
#include "engine/ui/Input.h"
#include "engine/ui/Label.h"
#include "manager/WinAnimationManager.h"
#include "model/StatisticsModelJson.h"
#include "platform/RecordingAudioOutput.h"

namespace SceneTest {
namespace {

using Beat = Quorvel::Manager::WinAnimationManager::Beat;
using Quorvel::Controller::Statistics;

// A simulated kill carries over the values under these three keys and nothing else.
constexpr const char* SAVE_KEY = Game::PLAYER_PREF_SAVE_JSON;
constexpr const char* PROFILE_KEY = Quorvel::Controller::PlayerProfile::PLAYER_PREF_PLAYER_PROFILE;
constexpr const char* STATISTICS_KEY = Statistics::PLAYER_PREF_STATISTICS;

// Nine cards of each suit home, the rest in four face-up columns: three stores start the run.
const Board NEAR_WON = {{"KH QS JH 10S", "KS QH JS 10H", "KD QC JD 10C", "KC QD JC 10D", "", "", ""},
                        {"AH 2H 3H 4H 5H 6H 7H 8H 9H", "AS 2S 3S 4S 5S 6S 7S 8S 9S",
                         "AD 2D 3D 4D 5D 6D 7D 8D 9D", "AC 2C 3C 4C 5C 6C 7C 8C 9C"},
                        ""};

// The steps a table case is built from. Both kill variants and Win begin by putting a prepared
// board in place of the current game, while the statistics and the profile carry on, so the steps
// can follow one another and add up.
enum class Act {
    Win,               // a board one card from the win, the card tapped, the popup reached
    WinKilledInBanner, // the same, killed while the banner still rises, restarted, popup reached
    WinKilledInRun,    // a finishing run killed half-way, restarted, run to the popup
    Move,              // one draw in the game on the board
    Abandon,           // "New game", answered "Abandon" when asked
    Restart,           // the program killed and started again
    PopupNewGame,      // the win popup's "New game"
};

// Plays whole histories against the fixture's store. A step may replace both the scene and the
// store, so the tests reach the scene through parts and the record through Saved() after each
// step, and hold on to neither across a kill.
class StatisticsSceneTest : public SceneFixture {
protected:
    Quorvel::Manager::WinAnimationManager& Celebration() const { return *parts.Celebration.Manager; }

    // What a killed program leaves: the values of its last save, nothing staged; then a new start,
    // on `board` when one is given.
    void KillAndRestart(const Board* board = nullptr) {
        // A new store takes just the saved values, so changes staged in the old one stay behind as
        // they would when a process dies. A key that was never saved stays absent.
        auto survivor = std::make_shared<Platform::MemoryPreferenceStore>();
        for (const char* key : {SAVE_KEY, PROFILE_KEY, STATISTICS_KEY}) {
            if (std::optional<std::string> saved = store->SavedValue(key)) {
                survivor->SetString(key, *saved);
            }
        }
        // SavedValue returns what a save has written, so without this save a second kill could
        // find nothing to copy.
        survivor->Save();
        // The copy is complete before the old scene goes, so nothing written to the old store
        // during its teardown reaches the survivor.
        DropScene();
        store = survivor;
        Platform::Services::SetPreferences(store);
        // The board replaces just the saved game. The statistics copied above stay, which is how
        // two Win steps in a row add up to a streak of 2.
        if (board != nullptr) {
            SaveBoard(*board);
        }
        BuildScene();
    }
    // Steps one frame at a time and stops on the first frame that shows the beat, at once if it is
    // already there. The default limit is 1200 frames, twenty seconds at 60 frames a second;
    // running out returns false, so callers assert on the result.
    bool RunUntil(Beat beat, int limit = 60 * 20) {
        for (int i = 0; i < limit && Celebration().CurrentBeat() != beat; ++i) {
            Frames(1);
        }
        return Celebration().CurrentBeat() == beat;
    }
    // Waits until the input lock is released, for ten seconds at the longest, then runs five
    // frames more. It does not report a timeout; a lock still held shows up in the checks that
    // follow.
    void Settle() {
        for (int i = 0; i < 60 * 10 && Manager().IsLocked(); ++i) {
            Frames(1);
        }
        Frames(5);
    }
    // Stops on the first frame at which the game counts as won, so the frames a caller runs next
    // are measured from the win itself and not from the end of a fixed wait.
    void TapKingToWin() {
        Tap("KD");
        for (int i = 0; i < FLIGHT_FRAMES && !CurrentGame().IsWon(); ++i) {
            Frames(1);
        }
        ASSERT_TRUE(CurrentGame().IsWon());
    }
    // Taps one card at the most: the first column end whose automatic move leads to an ace stack.
    // Empty columns are skipped, and a card without an automatic move fails the cast, so the call
    // does nothing when no card can be stored.
    void TapAStorableCard() {
        for (const auto* column : CurrentGame().BotStacks()) {
            Card* top = column->BotCard();
            CardView* view = top != nullptr ? Manager().GetCardView(top) : nullptr;
            auto move = top != nullptr ? CurrentGame().DetermineAutoMove(top) : nullptr;
            if (view != nullptr &&
                dynamic_cast<Quorvel::Controller::ToAceStackMove*>(move.get()) != nullptr) {
                Tap(GrabPoint(*view));
                return;
            }
        }
    }
    // A failed ASSERT in here or in a helper leaves only that function, so a caller playing
    // several steps has to look at HasFatalFailure between them.
    void Play(Act step) {
        switch (step) {
        case Act::Win:
            KillAndRestart(&ONE_TO_GO);
            TapKingToWin();
            ASSERT_TRUE(RunUntil(Beat::Popup));
            break;
        case Act::WinKilledInBanner:
            KillAndRestart(&ONE_TO_GO);
            TapKingToWin();
            // Twenty frames are a third of a second after the win; the next line proves that the
            // kill falls in the banner's beat and not later.
            Frames(20);
            ASSERT_EQ(Celebration().CurrentBeat(), Beat::Background);
            KillAndRestart();
            ASSERT_TRUE(RunUntil(Beat::Popup));
            break;
        case Act::WinKilledInRun:
            KillAndRestart(&NEAR_WON);
            // With the foundations at nine, each of these tens can go home at once. Waiting out
            // one flight per tap keeps the taps from overlapping, and the ten of clubs is left to
            // the run.
            for (const char* ten : {"10H", "10S", "10D"}) {
                Tap(ten);
                Frames(FLIGHT_FRAMES);
            }
            Frames(60);
            ASSERT_FALSE(CurrentGame().IsWon()) << "the run is still under way";
            KillAndRestart();
            // The restored board is finished by storing its cards again, which restarts the run.
            for (int i = 0; i < 60 * 30 && !CurrentGame().IsWon(); ++i) {
                // One attempt every forty frames gives the previous card time to land, and none is
                // made while input is locked, when the run may already be moving cards.
                if (i % FLIGHT_FRAMES == 0 && !Manager().IsLocked()) {
                    TapAStorableCard();
                }
                Frames(1);
            }
            ASSERT_TRUE(CurrentGame().IsWon());
            ASSERT_TRUE(RunUntil(Beat::Popup));
            break;
        case Act::Move:
            Manager().DrawCard();
            Manager().UpdateCardStackView();
            Frames(2);
            break;
        case Act::Abandon:
            Tap(Centre(parts.Layout.NewGame.Button->Transform()));
            // The question does not appear for every game, so the answer is given only when it is
            // shown. This lets the same step leave both a played and an untouched game.
            if (parts.Managers.NewGameConfirm->IsShown()) {
                Tap(Centre(parts.Managers.NewGameConfirm->GoAheadButton->Transform()));
            }
            Settle();
            break;
        case Act::Restart:
            KillAndRestart();
            break;
        case Act::PopupNewGame:
            // After a restart the popup has to come up again first, so the step waits for it
            // instead of taking it as present.
            ASSERT_TRUE(RunUntil(Beat::Popup));
            Frames(40);
            Tap(Centre(parts.Celebration.Popup.NewGame->Transform()));
            Settle();
            break;
        }
    }
    // The record as the last save left it.
    Quorvel::Model::StatisticsModel Saved() const {
        // Reads the saved value and not the staged one, so a result counted in memory but not yet
        // saved would show as missing. An absent or unreadable record counts as an empty one.
        std::optional<std::string> text = store->SavedValue(STATISTICS_KEY);
        auto model = text ? Quorvel::Model::StatisticsModelJson::Read(*text) : std::nullopt;
        return model.value_or(Quorvel::Model::StatisticsModel{});
    }
    // Keeps the order of the list, oldest game first: two wins, a loss and a win give "WWLW".
    static std::string Marks(const std::vector<bool>& games) {
        std::string marks;
        for (bool won : games) {
            marks += won ? 'W' : 'L';
        }
        return marks;
    }
};

TEST_F(StatisticsSceneTest, EachHistoryGivesItsFiguresAndEveryFinishedGameCountsOnce) {
    struct Case {
        const char* Name;
        std::vector<Act> Steps;
        int Played;
        int Won;
        int Streak;
        int Best;
        const char* Recent;
    };
    using S = Act;
    // In the last case the two wins make the streak 2, the popup's new game adds nothing, the
    // abandoned draw ends the streak at 0 and the final win makes it 1: four played, three won,
    // best 2.
    const Case cases[] = {
        {"won", {S::Win}, 1, 1, 1, 1, "W"},
        {"won, then a new game from the popup", {S::Win, S::PopupNewGame}, 1, 1, 1, 1, "W"},
        {"abandoned with a move", {S::Move, S::Abandon}, 1, 0, 0, 0, "L"},
        {"left untouched", {S::Abandon, S::Abandon}, 0, 0, 0, 0, ""},
        {"restarted mid-game, then abandoned",
         {S::Move, S::Restart, S::Restart, S::Abandon},
         1,
         0,
         0,
         0,
         "L"},
        {"killed while the win's banner rose", {S::WinKilledInBanner, S::Restart}, 1, 1, 1, 1, "W"},
        {"killed during the finishing run", {S::WinKilledInRun, S::Restart}, 1, 1, 1, 1, "W"},
        {"restarted after a win", {S::Win, S::Restart, S::Restart, S::PopupNewGame}, 1, 1, 1, 1, "W"},
        {"two wins, a loss, a win",
         {S::Win, S::Win, S::PopupNewGame, S::Move, S::Abandon, S::Win},
         4,
         3,
         1,
         2,
         "WWLW"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts on an empty store, so no figures leak in from the case before.
        store = std::make_shared<Platform::MemoryPreferenceStore>();
        Platform::Services::SetPreferences(store);
        BuildScene();
        for (Act step : c.Steps) {
            Play(step);
            if (HasFatalFailure()) {
                return;
            }
        }
        const Quorvel::Model::StatisticsModel saved = Saved();
        EXPECT_EQ(saved.GamesPlayed, c.Played);
        EXPECT_EQ(saved.GamesWon, c.Won);
        EXPECT_EQ(saved.CurrentStreak, c.Streak);
        EXPECT_EQ(saved.BestStreak, c.Best);
        EXPECT_EQ(Marks(saved.RecentGames), c.Recent);
        // The fewest moves exist only once a game has been won; a record of losses must leave the
        // value unset.
        EXPECT_EQ(saved.FewestWinMoves.has_value(), c.Won > 0);
        EXPECT_EQ(saved, Manager().Statistics()->ToModel()) << "what the player sees is what is stored";
        DropScene();
    }
}

// A kill after any frame of a won game's celebration leaves the win counted once.
TEST_F(StatisticsSceneTest, AKillAtAnyFrameOfTheCelebrationCountsTheWinOnce) {
    // Sixteen kill points, from the frame of the win to two and a half seconds after it.
    for (int frames = 0; frames <= 150; frames += 10) {
        SCOPED_TRACE(frames);
        store = std::make_shared<Platform::MemoryPreferenceStore>();
        Platform::Services::SetPreferences(store);
        KillAndRestart(&ONE_TO_GO);
        TapKingToWin();
        Frames(frames);
        KillAndRestart();
        ASSERT_TRUE(RunUntil(Beat::Popup));
        // The second kill comes after the celebration has been played to its popup, so a win
        // counted again on restoring an already celebrated game would show here.
        KillAndRestart();
        ASSERT_TRUE(RunUntil(Beat::Popup));
        EXPECT_EQ(Saved().GamesWon, 1);
        EXPECT_EQ(Saved().GamesPlayed, 1);
    }
}

TEST_F(StatisticsSceneTest, TheWinPopupShowsThisGamesMovesAndTheStreak) {
    auto audio = std::make_shared<Platform::RecordingAudioOutput>();
    // The recorder must be in place before Play, which builds the scene.
    Platform::Services::SetAudio(audio);
    Play(Act::Win);
    EXPECT_EQ(std::count_if(audio->Plays().begin(), audio->Plays().end(),
                            [](const auto& play) { return play.Clip == "win-chime"; }),
              1)
        << "the win is heard once";
    Frames(40);
    ASSERT_TRUE(parts.Celebration.Popup.Result);
    const std::string line = parts.Celebration.Popup.Result->Text();
    EXPECT_NE(line.find("1 move"), std::string::npos) << line;
    EXPECT_NE(line.find("Streak 1"), std::string::npos) << line;
    // Matches any time below ten seconds, such as 0:04, so the check does not hang on the exact
    // number of frames.
    EXPECT_NE(line.find("Time 0:0"), std::string::npos) << line;
}

TEST_F(StatisticsSceneTest, ThePanelOpensFromTheOptionsShowsTheFiguresAndResetsOnlyWhenTheAnswerIsYes) {
    // The figures expected below follow from these: 23 played less 14 won leaves 9 lost, 14 of 23
    // is 60.9 and shows as 61 %, and 184250 milliseconds are 3:04 with the rest dropped.
    Quorvel::Model::StatisticsModel seeded{23, 14, 2, 5, 184'250, 96, {true, false, true}};
    store->SetString(STATISTICS_KEY, Quorvel::Model::StatisticsModelJson::Write(seeded));
    store->Save();
    BuildScene();
    const auto& menus = parts.Menus;
    // Reads the labels afresh on each call, so the same helper serves before and after the reset.
    auto figures = [&menus] {
        std::vector<std::string> texts;
        for (const auto& label : menus.StatisticsFigures) {
            texts.push_back(label->Text());
        }
        return texts;
    };
    Tap(Centre(parts.Layout.Sound.Button->Transform()));
    Tap(Centre(menus.StatisticsOpen->Transform()));
    Frames(2);
    EXPECT_FALSE(menus.Sound->IsOpen());
    ASSERT_TRUE(menus.Statistics->IsOpen());
    // One lock for the one open panel: the options have given theirs back on closing.
    EXPECT_EQ(Manager().LockCounter(), 1);
    EXPECT_EQ(figures(), (std::vector<std::string>{"23", "14", "9", "61 %", "2", "5", "3:04", "96"}));

    Tap(Centre(menus.StatisticsReset->Transform()));
    ASSERT_TRUE(menus.StatisticsResetConfirm->IsShown());
    PressKey(Engine::Key::Escape); // answers the question, and leaves the panel open
    Frames(2);
    EXPECT_FALSE(menus.StatisticsResetConfirm->IsShown());
    EXPECT_TRUE(menus.Statistics->IsOpen());
    EXPECT_EQ(Saved(), seeded);

    Tap(Centre(menus.StatisticsReset->Transform()));
    Tap(Centre(menus.StatisticsResetConfirm->GoAheadButton->Transform()));
    Frames(2);
    EXPECT_EQ(Saved(), Quorvel::Model::StatisticsModel{});
    // Without games there is no win rate, time or move count to show, so those three are dashes
    // while the plain counts are zero.
    EXPECT_EQ(figures(), (std::vector<std::string>{"0", "0", "0", "\u2013", "0", "0", "\u2013", "\u2013"}));
    PressKey(Engine::Key::Escape);
    Frames(2);
    EXPECT_FALSE(menus.Statistics->IsOpen());
    EXPECT_EQ(Manager().LockCounter(), 0);
}

// "Restart this deal" asks first while the game has moves; "Keep playing" keeps the game.
TEST_F(StatisticsSceneTest, RestartThisDealAsksFirstWhenTheGameHasMoves) {
    BuildScene();
    Settle();
    const auto& menus = parts.Menus;
    // Text and seed of the first deal are kept by value, because each later restart is compared
    // with them.
    const std::string dealt = Describe(CurrentGame());
    const std::int32_t seed = CurrentGame().Deck().Seed;
    // Goes through the options each time, since pressing restart closes them.
    auto pressRestart = [&] {
        Tap(Centre(parts.Layout.Sound.Button->Transform()));
        Tap(Centre(menus.RestartDeal->Transform()));
    };
    pressRestart();
    EXPECT_FALSE(menus.RestartDealConfirm->IsShown()) << "an untouched game is dealt again at once";
    EXPECT_FALSE(menus.Sound->IsOpen());
    Settle();
    EXPECT_EQ(Describe(CurrentGame()), dealt);

    Play(Act::Move);
    pressRestart();
    ASSERT_TRUE(menus.RestartDealConfirm->IsShown());
    Tap(Centre(menus.RestartDealConfirm->KeepButton->Transform()));
    EXPECT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    pressRestart();
    Tap(Centre(menus.RestartDealConfirm->GoAheadButton->Transform()));
    Settle();
    EXPECT_EQ(Describe(CurrentGame()), dealt);
    EXPECT_EQ(CurrentGame().Deck().Seed, seed);
    EXPECT_EQ(Manager().LockCounter(), 0);
    // Only the confirmed restart counts, as a lost game: the untouched one had no moves, and "Keep
    // playing" ended nothing.
    EXPECT_EQ(Saved().GamesPlayed, 1);
    EXPECT_EQ(Saved().GamesWon, 0);
}

} // namespace
} // namespace SceneTest
