// The draw pile under each rule: the cards a tap turns, the fan that fills again, the exact undo of
// a draw and of a card played from the fan; the rule kept by a saved game; the solver playing the
// rule the game is played with.

#include "RulesTestSupport.h"

#include <random>

#include "controller/DrawMove.h"
#include "controller/solver/Solver.h"
#include "controller/solver/SolverGameMove.h"
#include "model/GameModelJson.h"
#include "platform/ManualClock.h"

using namespace RulesTest;
using Quorvel::Model::GameModelJson;
using Quorvel::Model::RuleSetType;

namespace {

Quorvel::Model::RuleSetModel ruleOf(RuleSetType type) {
    Quorvel::Model::RuleSetModel model;
    model.Type = type;
    return model;
}

// A fresh deal's pile under a rule, its stock numbered s1 ... s24 (s1 drawn first).
class PileRuleTest : public RulesFixture {
protected:
    std::unique_ptr<Game> game;
    std::vector<Card*> s;
    std::vector<DrawRecord> draws;
    std::vector<Card*> played;

    void deal(RuleSetType type) {
        game = std::make_unique<Game>(ruleOf(type), 1, 0);
        s = game->DrawStack()->CardsToBePlayed();
        s.insert(s.begin(), nullptr);
        draws.clear();
        played.clear();
    }

    // d draws, u undoes the last draw from its record, p plays the playable card away, a gives the
    // last card played back, r takes the last stock card out of the pile.
    void act(const std::string& actions) {
        DrawStack& pile = *game->DrawStack();
        for (char action : actions) {
            switch (action) {
            case 'd':
                draws.push_back(pile.DrawCard());
                break;
            case 'u':
                ASSERT_TRUE(pile.CanUndoDraw(&draws.back())) << actions;
                pile.UndoDraw(draws.back());
                draws.pop_back();
                break;
            case 'p':
                played.push_back(pile.CardAvailable());
                pile.RemoveCard(played.back());
                break;
            case 'a':
                pile.AddCard(played.back());
                played.pop_back();
                break;
            case 'r':
                pile.RemoveCard(pile.CardsToBePlayed().back());
                break;
            default:
                break;
            }
        }
    }

    // "f:3,2,1 u:- s:4-24": the fan newest first, the cards under it, the stock, by stock number;
    // runs of following numbers written as ranges.
    std::string lists() const {
        auto text = [&](const std::vector<Card*>& cards) {
            std::vector<int> numbers;
            for (const Card* card : cards) {
                numbers.push_back(static_cast<int>(std::find(s.begin(), s.end(), card) - s.begin()));
            }
            std::string out;
            for (std::size_t i = 0; i < numbers.size();) {
                std::size_t j = i;
                while (j + 1 < numbers.size() && numbers[j + 1] == numbers[j] + 1) {
                    ++j;
                }
                out += (out.empty() ? "" : ",") + std::to_string(numbers[i]);
                if (j >= i + 2) {
                    out += "-" + std::to_string(numbers[j]);
                    i = j + 1;
                } else {
                    ++i;
                }
            }
            return out.empty() ? std::string("-") : out;
        };
        const DrawStack& pile = *game->DrawStack();
        return "f:" + text(pile.DrawnCards()) + " u:" + text(pile.CardsPlayed()) +
               " s:" + text(pile.CardsToBePlayed());
    }
};

} // namespace

TEST_F(PileRuleTest, EachRuleTurnsItsCardsAndFillsItsFanAgain) {
    struct Case {
        RuleSetType Rule;
        const char* Actions;
        const char* Lists;
    };
    const Case cases[] = {
        // Today's rule: the cards under the fan stay hidden until the turn-over.
        {RuleSetType::Classic3Draw, "ddddp", "f:3,2 u:1 s:5-24"},
        {RuleSetType::Classic3Draw, "ddddpa", "f:4,3,2 u:1 s:5-24"},
        // One card a tap, the fan filling again.
        {RuleSetType::ClassicDrawOne, "dddd", "f:4,3,2 u:1 s:5-24"},
        {RuleSetType::ClassicDrawOne, "ddddp", "f:3,2,1 u:- s:5-24"},
        {RuleSetType::ClassicDrawOne, "ddddpp", "f:2,1 u:- s:5-24"},
        {RuleSetType::ClassicDrawOne, "ddddppaa", "f:4,3,2 u:1 s:5-24"},
        {RuleSetType::ClassicDrawOne, "dddddpd", "f:6,4,3 u:1,2 s:7-24"},
        {RuleSetType::ClassicDrawOne, "dddddpdu", "f:4,3,2 u:1 s:6-24"},
        // Three cards a tap.
        {RuleSetType::DrawThree, "d", "f:3,2,1 u:- s:4-24"},
        {RuleSetType::DrawThree, "dd", "f:6,5,4 u:1-3 s:7-24"},
        {RuleSetType::DrawThree, "ddu", "f:3,2,1 u:- s:4-24"},
        {RuleSetType::DrawThree, "ddp", "f:5,4,3 u:1,2 s:7-24"},
        {RuleSetType::DrawThree, "ddppp", "f:3,2,1 u:- s:7-24"},
        {RuleSetType::DrawThree, "ddpppa", "f:4,3,2 u:1 s:7-24"},
        {RuleSetType::DrawThree, "ddpdu", "f:5,4,3 u:1,2 s:7-24"},
        {RuleSetType::DrawThree, "dpdu", "f:2,1 u:- s:4-24"},
        {RuleSetType::DrawThree, "dddddddd", "f:24,23,22 u:1-21 s:-"},
        // The ninth tap turns the pile over and turns its first three again; its undo gives the
        // emptied stock back.
        {RuleSetType::DrawThree,
         "dddddddd"
         "d",
         "f:3,2,1 u:- s:4-24"},
        {RuleSetType::DrawThree,
         "dddddddd"
         "du",
         "f:24,23,22 u:1-21 s:-"},
        // With two cards left in the stock a tap turns two.
        {RuleSetType::DrawThree,
         "r"
         "dddddddd",
         "f:23,22,21 u:1-20 s:-"},
        {RuleSetType::DrawThree,
         "r"
         "dddddddd"
         "u",
         "f:21,20,19 u:1-18 s:22,23"},
        {RuleSetType::DrawThree,
         "r"
         "dddddddd"
         "d",
         "f:3,2,1 u:- s:4-23"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Actions);
        deal(c.Rule);
        act(c.Actions);
        EXPECT_EQ(lists(), c.Lists) << "rule " << static_cast<int>(c.Rule);
        const DrawStack& pile = *game->DrawStack();
        EXPECT_EQ(pile.CardAvailable(), pile.DrawnCards().empty() ? nullptr : pile.DrawnCards().front());
        for (const Card* card : pile.DrawnCards()) {
            EXPECT_FALSE(card->IsFaceDown());
        }
    }
}

TEST_F(PileRuleTest, ADrawIsUndoneOnlyFromThePileItLeft) {
    deal(RuleSetType::DrawThree);
    act("dd");
    DrawStack& pile = *game->DrawStack();
    const DrawRecord last = draws.back();
    EXPECT_EQ(last.CardsTurned, 3);
    EXPECT_TRUE(pile.CanUndoDraw(&last));
    // A record of another count, or none at all, cannot be undone here.
    for (std::int32_t turned : {0, 1, 2, 4}) {
        DrawRecord other = last;
        other.CardsTurned = turned;
        EXPECT_FALSE(pile.CanUndoDraw(&other)) << turned;
    }
    EXPECT_FALSE(pile.CanUndoDraw(nullptr));
}

// The rule is stored with the game: a restored game draws by its rule and undoes its whole
// history to the deal.
TEST_F(PileRuleTest, ARestoredGameKeepsItsRuleAndItsUndoHistory) {
    for (RuleSetType rule :
         {RuleSetType::Classic3Draw, RuleSetType::ClassicDrawOne, RuleSetType::DrawThree}) {
        SCOPED_TRACE(static_cast<int>(rule));
        // A still clock: the two games' play times must not tell them apart.
        Platform::Services::SetClock(std::make_shared<Platform::ManualClock>());
        deal(rule);
        std::mt19937 random(7);
        for (int step = 0; step < 40; ++step) {
            Card* top = game->DrawStack()->CardAvailable();
            std::unique_ptr<PlayerMove> move = top != nullptr ? game->DetermineAutoMove(top) : nullptr;
            if (move == nullptr || random() % 3 == 0) {
                move = std::make_unique<DrawMove>(game->DrawStack(), game->RuleSet());
            }
            ASSERT_TRUE(game->DoMove(std::move(move)));
        }
        const std::string text = store->GetString(Game::PLAYER_PREF_SAVE_JSON, "");
        EXPECT_NE(text.find("\"RuleSetType\":" + std::to_string(static_cast<int>(rule))), std::string::npos);
        // Only a rule that turns several cards a tap keeps their count.
        EXPECT_EQ(text.find("CardsTurned") != std::string::npos, rule == RuleSetType::DrawThree);

        Game restored(*GameModelJson::Read(text));
        ASSERT_TRUE(restored.IsPlayable());
        EXPECT_EQ(restored.RuleSet(), game->RuleSet());
        EXPECT_EQ(restored.DrawStack()->CardsPerDraw, game->DrawStack()->CardsPerDraw);
        EXPECT_EQ(restored.DrawStack()->RefillsFan, game->DrawStack()->RefillsFan);
        ASSERT_EQ(restored.PlayerMoves().size(), game->PlayerMoves().size());
        EXPECT_EQ(GameModelJson::Write(restored.ToModel()), text);

        ASSERT_TRUE(restored.DoMove(std::make_unique<DrawMove>(restored.DrawStack(), restored.RuleSet())));
        ASSERT_TRUE(game->DoMove(std::make_unique<DrawMove>(game->DrawStack(), game->RuleSet())));
        EXPECT_EQ(GameModelJson::Write(restored.ToModel()), GameModelJson::Write(game->ToModel()));
        // Back to the deal, but for the game's only draw, which stays.
        while (restored.PlayerMoves().size() > 1) {
            restored.UndoMove();
        }
        restored.UndoMove();
        Game fresh(ruleOf(rule), 1, 0);
        ASSERT_TRUE(fresh.DoMove(std::make_unique<DrawMove>(fresh.DrawStack(), fresh.RuleSet())));
        EXPECT_EQ(Names(restored.DrawStack()->DrawnCards()), Names(fresh.DrawStack()->DrawnCards()));
        EXPECT_EQ(Names(restored.DrawStack()->CardsToBePlayed()),
                  Names(fresh.DrawStack()->CardsToBePlayed()));
    }
}

// The deal does not depend on the rule: the same seed lays the same board under each.
TEST_F(PileRuleTest, EveryRuleDealsTheSameBoard) {
    Game classic(ruleOf(RuleSetType::Classic3Draw), 42, 3);
    for (RuleSetType rule : {RuleSetType::ClassicDrawOne, RuleSetType::DrawThree}) {
        Game other(ruleOf(rule), 42, 3);
        for (std::size_t i = 0; i < classic.CardStacks().size(); ++i) {
            EXPECT_EQ(Names(other.CardStacks()[i]->Cards(), true),
                      Names(classic.CardStacks()[i]->Cards(), true));
        }
        EXPECT_EQ(other.RuleSet()->RuleSetModel().Type, rule);
    }
}

// The solver plays each rule as the game does: over random play its board stays the game's, and
// its winning lines win through Game.
TEST_F(PileRuleTest, TheSolverPlaysTheGamesRule) {
    for (RuleSetType rule : {RuleSetType::ClassicDrawOne, RuleSetType::DrawThree}) {
        SCOPED_TRACE(static_cast<int>(rule));
        std::mt19937 random(11);
        int winnable = 0;
        for (std::int32_t seed = 1; seed <= 12; ++seed) {
            Game game(ruleOf(rule), seed, seed % 4);
            std::optional<SolverPosition> position = SolverPosition::FromGame(game);
            ASSERT_TRUE(position);
            std::vector<SolverMove> moves;
            for (int step = 0; step < 30 && !game.IsWon(); ++step) {
                position->LegalMoves(moves);
                SolverMove move = moves[random() % moves.size()];
                ASSERT_TRUE(game.DoMove(ToPlayerMove(game, move)))
                    << "seed " << seed << " " << move.ToString();
                position->Apply(move);
                ASSERT_TRUE(position->SameBoard(*SolverPosition::FromGame(game)))
                    << "seed " << seed << " step " << step << " " << move.ToString();
            }
            SolveBudget budget;
            budget.MaxPositions = 30000;
            SolveResult result = Solver::Solve(*position, budget);
            // A few lines suffice: each move of a replay saves the whole game.
            if (result.Verdict != SolveVerdict::Winnable || winnable == 3) {
                continue;
            }
            ++winnable;
            for (const SolverMove& move : result.Line) {
                ASSERT_TRUE(game.DoMove(ToPlayerMove(game, move)))
                    << "seed " << seed << " " << move.ToString();
            }
            EXPECT_TRUE(game.IsWon()) << "seed " << seed;
        }
        EXPECT_EQ(winnable, 3) << "too few winnable boards to check the lines";
    }
}
