// The board under each rule of the draw pile: the finishing run fetches every card the pile still
// holds, and the fan shows what the rule turned.

#include "game/scene/SceneTestSupport.h"

#include <chrono>
#include <thread>

#include "controller/AceStack.h"
#include "controller/solver/SolverGameMove.h"
#include "manager/HintManager.h"
#include "view/AutoWinAnimation.h"

namespace SceneTest {
namespace {

using Quorvel::Model::RuleSetType;

// Hearts and spades in two runs, the black and red Aces alone, every other club and diamond in the
// stock: the finishing run must take 24 cards out of the pile.
const Board HALF_IN_THE_PILE = {{"KH QS JH 10S 9H 8S 7H 6S 5H 4S 3H 2S AH",
                                 "KS QH JS 10H 9S 8H 7S 6H 5S 4H 3S 2H AS", "AC", "AD", "", "", ""},
                                {},
                                ""};

// The fixture turns a saved board into a game of another rule by editing its stored text, so a
// test must call SaveBoardOf before BuildScene for the scene to load that game.
class PileRuleSceneTest : public SceneFixture {
protected:
    // The board stored as a game of `rule`.
    void SaveBoardOf(const Board& board, RuleSetType rule) {
        std::string text = SavedGameText(board);
        // The edit relies on the rule being the first key of the text with the value 0. If the
        // text begins otherwise, the assertion fails and leaves this helper before anything is
        // stored.
        const std::string classic = "{\"RuleSetType\":0";
        ASSERT_EQ(text.rfind(classic, 0), 0u);
        // Only the matched prefix is swapped: for a rule whose value is 2 the text then begins
        // {"RuleSetType":2 and the cards after it stay as they were.
        text.replace(0, classic.size(), "{\"RuleSetType\":" + std::to_string(static_cast<int>(rule)));
        store->SetString(Game::PLAYER_PREF_SAVE_JSON, text);
        store->Save();
    }

    // The condition is tested after each frame, so a success returns at least 1 even if it held
    // beforehand. Running out of frames gives -1, which is why the caller compares with 0.
    template <class Done> int FramesUntil(Done done, int limit) {
        for (int i = 1; i <= limit; ++i) {
            Frames(1);
            if (done()) {
                return i;
            }
        }
        return -1;
    }
};

} // namespace

TEST_F(PileRuleSceneTest, TheFinishingRunEmptiesThePileUnderEveryRule) {
    for (RuleSetType rule :
         {RuleSetType::Classic3Draw, RuleSetType::ClassicDrawOne, RuleSetType::DrawThree}) {
        SCOPED_TRACE(static_cast<int>(rule));
        SaveBoardOf(HALF_IN_THE_PILE, rule);
        BuildScene();
        ASSERT_EQ(CurrentGame().RuleSet()->RuleSetModel().Type, rule);
        ASSERT_TRUE(CurrentGame().CanAutoWin());
        // The diamond Ace is left for the run. Each card gets its flight time before the next tap,
        // because input is locked while a card is in the air.
        for (const char* card : {"AH", "AS", "AC"}) {
            Tap(card);
            Frames(FLIGHT_FRAMES);
        }
        ASSERT_TRUE(Manager().AutoWinAnimation->AnimationStarted());
        EXPECT_GT(FramesUntil([&] { return CurrentGame().IsWon(); }, 900), 0);
        EXPECT_TRUE(CurrentGame().DrawStack()->Cards().empty());
    }
}

TEST_F(PileRuleSceneTest, TheFanShowsTheCardsATapTurned) {
    for (RuleSetType rule : {RuleSetType::ClassicDrawOne, RuleSetType::DrawThree}) {
        SCOPED_TRACE(static_cast<int>(rule));
        SaveBoardOf(HALF_IN_THE_PILE, rule);
        BuildScene();
        Tap(Centre(parts.Layout.Pile.DrawCard->Transform()));
        Frames(FLIGHT_FRAMES);
        const auto& fan = CurrentGame().DrawStack()->DrawnCards();
        // Three cards for DrawThree, one for ClassicDrawOne. The loop below then goes from the
        // game's cards to their views, so a card turned in the game but not shown fails.
        ASSERT_EQ(fan.size(), rule == RuleSetType::DrawThree ? 3u : 1u);
        for (const Quorvel::Controller::Card* card : fan) {
            const std::string name = RulesTest::Name(card->Model());
            const CardView* view = ViewOf(name);
            ASSERT_NE(view, nullptr) << name;
            EXPECT_TRUE(view->Object().ActiveInHierarchy()) << name;
        }
    }
}

// The hint is worked out for the rule the game is played with: its line wins that game.
TEST_F(PileRuleSceneTest, TheHintLeadsToAWinUnderTheGamesRule) {
    for (RuleSetType rule : {RuleSetType::ClassicDrawOne, RuleSetType::DrawThree}) {
        SCOPED_TRACE(static_cast<int>(rule));
        bool proved = false;
        // Up to six deals per rule, stopping at the first one proved winnable.
        for (std::int32_t seed = 1; seed <= 6 && !proved; ++seed) {
            Quorvel::Model::RuleSetModel rules;
            rules.Type = rule;
            Game dealt(rules, seed, 0);
            store->SetString(Game::PLAYER_PREF_SAVE_JSON,
                             Quorvel::Model::GameModelJson::Write(dealt.ToModel()));
            BuildScene();
            Quorvel::Manager::HintManager& hints = *parts.Hints.Manager;
            // Frames alone let little real time pass, so the sleep gives the verdict at least five
            // seconds over 5000 rounds.
            for (int frame = 0; frame < 5000 && hints.CurrentVerdict() == nullptr; ++frame) {
                Frames(1);
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
            ASSERT_NE(hints.CurrentVerdict(), nullptr);
            if (hints.CurrentVerdict()->Answer != Quorvel::Controller::SolveVerdict::Winnable) {
                continue;
            }
            proved = true;
            // The line is replayed on a copy, so the scene's game stays at the opening position
            // and its hint can still be compared with the line's first move.
            Game copy(CurrentGame().ToModel());
            ASSERT_EQ(copy.RuleSet()->RuleSetModel().Type, rule);
            // Each move is converted against the copy as the moves before it left it, so
            // conversion and play must alternate.
            for (const Quorvel::Controller::SolverMove& move : hints.CurrentVerdict()->Line) {
                ASSERT_TRUE(copy.DoMove(Quorvel::Controller::ToPlayerMove(copy, move))) << move.ToString();
            }
            EXPECT_TRUE(copy.IsWon());
            EXPECT_EQ(hints.HintMove(), hints.CurrentVerdict()->Line.front());
        }
        // Without this check, six deals skipped for another verdict would pass with no line ever
        // replayed.
        EXPECT_TRUE(proved) << "no deal proved winnable";
    }
}

} // namespace SceneTest
