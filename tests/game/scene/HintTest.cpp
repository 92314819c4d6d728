// The hint leads to a win: its move is the first of a line that wins from the board on screen,
// also after the player went another way; a board proved lost says so and offers the way back to
// the last winnable step, and an unknown never raises that notice.

#include "game/scene/SceneTestSupport.h"

#include <chrono>
#include <thread>

#include "controller/PlayerProfile.h"
#include "controller/solver/SolverGameMove.h"
#include "manager/HintManager.h"

namespace SceneTest {
namespace {

using Quorvel::Controller::SolverMove;
using Quorvel::Controller::SolverPosition;
using Quorvel::Controller::SolveVerdict;
using Quorvel::Manager::HintManager;

// All red cards from the Nines up, none of which goes on another. With the King of Diamonds in the
// empty seventh column nothing can move any more; with the King of Hearts there, the game is won.
const Board ONE_WRONG_KING = {{"#9H KH", "#9D QH", "10H", "#10D JH", "QD", "JD", ""},
                              {"AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC",
                               "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS", "AH 2H 3H 4H 5H 6H 7H 8H",
                               "AD 2D 3D 4D 5D 6D 7D 8D"},
                              "KD"};

class HintTest : public SceneFixture, public ::testing::WithParamInterface<bool> {
protected:
    HintTest() { solveInSlices = GetParam(); }

    HintManager& Hints() const { return *parts.Hints.Manager; }

    // Runs frames until the board on screen has its verdict.
    const HintManager::Verdict& AwaitVerdict() {
        for (int frame = 0; frame < 5000 && Hints().CurrentVerdict() == nullptr; ++frame) {
            Frames(1);
            if (!GetParam()) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        EXPECT_NE(Hints().CurrentVerdict(), nullptr);
        return *Hints().CurrentVerdict();
    }

    void Play(const SolverMove& move) {
        ASSERT_TRUE(Manager().PerformMove(Quorvel::Controller::ToPlayerMove(CurrentGame(), move)))
            << move.ToString();
        Frames(1);
    }

    // The line, played on a copy of the board on screen, wins.
    void ExpectWins(const std::vector<SolverMove>& line) {
        Game copy(CurrentGame().ToModel());
        for (const SolverMove& move : line) {
            ASSERT_TRUE(copy.DoMove(Quorvel::Controller::ToPlayerMove(copy, move))) << move.ToString();
        }
        EXPECT_TRUE(copy.IsWon());
    }

    void SaveDeal(std::int32_t seed) {
        Game game(Quorvel::Model::RuleSetModel(), seed, 0);
        store->SetString(Game::PLAYER_PREF_SAVE_JSON, Quorvel::Model::GameModelJson::Write(game.ToModel()));
    }

    void TapHint() { Tap(Centre(parts.Layout.Hint.Button->Transform())); }
};

TEST_P(HintTest, TheHintIsTheFirstMoveOfAWinningLineAndFollowingItKeepsTheNextHintReady) {
    SaveDeal(2);
    BuildScene();
    const HintManager::Verdict& verdict = AwaitVerdict();
    ASSERT_EQ(verdict.Answer, SolveVerdict::Winnable);
    ExpectWins(verdict.Line);
    const std::string before = Describe(CurrentGame());

    TapHint();
    ASSERT_TRUE(Hints().HintShown());
    EXPECT_EQ(Hints().HintMove(), verdict.Line.front());
    EXPECT_EQ(Hints().HintText().rfind("Hint: ", 0), 0u) << Hints().HintText();
    // A hint shows the move; it never plays it.
    EXPECT_EQ(Describe(CurrentGame()), before);
    EXPECT_TRUE(CurrentGame().PlayerMoves().empty());
    Frames(static_cast<int>(HintManager::HINT_SECONDS * 60) + 5);
    EXPECT_FALSE(Hints().HintShown());

    // Following the line: every next hint is known at once, without a search.
    for (int i = 0; i < 6; ++i) {
        std::optional<SolverMove> next = Hints().HintMove();
        ASSERT_TRUE(next);
        Play(*next);
        ASSERT_NE(Hints().CurrentVerdict(), nullptr) << "step " << i;
        EXPECT_FALSE(Hints().Solving());
        ExpectWins(Hints().CurrentVerdict()->Line);
    }
}

TEST_P(HintTest, AfterAnotherMoveTheNextHintStillLeadsToAWin) {
    SaveDeal(3);
    BuildScene();
    const std::vector<SolverMove> line = AwaitVerdict().Line;
    ASSERT_FALSE(line.empty());
    std::vector<SolverMove> moves;
    SolverPosition::FromGame(CurrentGame())->LegalMoves(moves);
    auto other = std::find_if(moves.begin(), moves.end(), [&](const SolverMove& move) {
        return !move.IsDraw() && !(move == line.front());
    });
    Play(other != moves.end() ? *other : SolverMove::Draw());

    const HintManager::Verdict& verdict = AwaitVerdict();
    if (verdict.Answer == SolveVerdict::Winnable) {
        ExpectWins(verdict.Line);
        TapHint();
        EXPECT_EQ(Hints().HintMove(), verdict.Line.front());
    } else {
        ASSERT_EQ(verdict.Answer, SolveVerdict::NotWinnable);
        Frames(1);
        EXPECT_TRUE(parts.Hints.Notice->IsShown());
    }
}

TEST_P(HintTest, ALostBoardSaysSoAndGoesBackToTheLastWinnableStep) {
    SaveBoard(ONE_WRONG_KING);
    BuildScene();
    ASSERT_EQ(AwaitVerdict().Answer, SolveVerdict::Winnable);
    // A draw that comes round to the same fan, then the wrong King.
    Play(SolverMove::Draw());
    ASSERT_EQ(AwaitVerdict().Answer, SolveVerdict::Winnable);
    const std::string winnable = Describe(CurrentGame());
    Play(*SolverMove::Parse("pile>c7"));
    ASSERT_EQ(AwaitVerdict().Answer, SolveVerdict::NotWinnable);
    Frames(1);
    Quorvel::UI::LostNotice& notice = *parts.Hints.Notice;
    ASSERT_TRUE(notice.IsShown());
    EXPECT_TRUE(notice.BackButton->Object().ActiveSelf());
    EXPECT_TRUE(Manager().IsLocked());
    EXPECT_TRUE(log.Contains("HintManager.Update - No way to win from here"));

    Tap(Centre(notice.BackButton->Transform()));
    Frames(2);
    EXPECT_FALSE(notice.IsShown());
    EXPECT_FALSE(Manager().IsLocked());
    // One step back, to the board proved winnable; the draw below it stays.
    ASSERT_EQ(CurrentGame().PlayerMoves().size(), 1u);
    EXPECT_EQ(Describe(CurrentGame()), winnable);
    ASSERT_NE(Hints().CurrentVerdict(), nullptr);
    EXPECT_EQ(Hints().CurrentVerdict()->Answer, SolveVerdict::Winnable);
    ExpectWins(Hints().CurrentVerdict()->Line);
}

// A lost start offers only a new game; back closes the notice and does nothing else (no undo, no
// new game).
TEST_P(HintTest, ALostStartOffersOnlyANewGameAndBackLeavesTheBoard) {
    Board lost = ONE_WRONG_KING;
    lost.Columns[6] = "KD";
    lost.Drawn = "";
    for (const bool newGame : {true, false}) {
        SCOPED_TRACE(newGame ? "new game" : "back");
        SaveBoard(lost);
        BuildScene();
        ASSERT_EQ(AwaitVerdict().Answer, SolveVerdict::NotWinnable);
        Frames(1);
        Quorvel::UI::LostNotice& notice = *parts.Hints.Notice;
        ASSERT_TRUE(notice.IsShown());
        EXPECT_FALSE(notice.BackButton->Object().ActiveSelf());
        const std::string board = Describe(CurrentGame());
        if (newGame) {
            Tap(Centre(notice.NewGameButton->Transform()));
            Frames(1);
        } else {
            PressKey(Engine::Key::Escape);
            EXPECT_FALSE(Manager().IsLocked());
            EXPECT_EQ(Describe(CurrentGame()), board);
            EXPECT_FALSE(log.Contains("GameManager.Update - Escape key pressed"));
        }
        EXPECT_FALSE(notice.IsShown());
        EXPECT_EQ(Manager().GameGeneration(), newGame ? 2u : 1u);
    }
}

TEST_P(HintTest, AnUnknownGivesAPlainSuggestionAndNeverTheNotice) {
    SaveDeal(1);
    BuildScene();
    Hints().SolveBudgetMs = 1;
    // A new board, solved with the tiny budget.
    Play(SolverMove::Draw());
    const HintManager::Verdict& verdict = AwaitVerdict();
    ASSERT_EQ(verdict.Answer, SolveVerdict::Unknown);
    Frames(3);
    EXPECT_FALSE(parts.Hints.Notice->IsShown());
    TapHint();
    EXPECT_TRUE(Hints().HintShown());
    EXPECT_EQ(Hints().HintText().rfind("Try: ", 0), 0u) << Hints().HintText();
}

class WinnableDealsTest : public SceneFixture {};

// With the option on every new game is a deal proved winnable; off, every deal is the plain deal
// of its seed, as --deal prints it.
TEST_F(WinnableDealsTest, NewGamesFollowTheProfilesOption) {
    BuildScene();
    for (bool on : {false, true}) {
        Manager().PlayerProfile()->WinnableDeals = on;
        for (int i = 0; i < 20; ++i) {
            Manager().StartNewGame();
            const Game& game = CurrentGame();
            EXPECT_EQ(
                game.DebugLines(),
                Game(Quorvel::Model::RuleSetModel(), game.Deck().Seed, game.HandicapLevel).DebugLines());
            if (on) {
                Quorvel::Controller::SolveBudget budget;
                budget.MaxPositions = 200000;
                EXPECT_EQ(Quorvel::Controller::Solver::Solve(*SolverPosition::FromGame(game), budget).Verdict,
                          SolveVerdict::Winnable);
            }
        }
    }
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "WinnableDeal.Deal - Seed proved winnable"), 20);
}

// The command line's flag switches the stored option on.
TEST_F(WinnableDealsTest, TheFlagSwitchesTheOptionOn) {
    Content::BoardSceneOptions options;
    options.WinnableDeals = true;
    BuildScene(options);
    EXPECT_TRUE(Manager().PlayerProfile()->WinnableDeals);
    EXPECT_NE(store->GetString(Quorvel::Controller::PlayerProfile::PLAYER_PREF_PLAYER_PROFILE, "")
                  .find(R"("WinnableDeals":true)"),
              std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(ThreadAndSlices, HintTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "Slices" : "Thread";
                         });

} // namespace
} // namespace SceneTest
