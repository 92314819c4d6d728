// The solver plays the game's own rules: its moves agree with the rule set's over random play, its
// winning lines replay to a win through Game, and it never answers a verdict it has not proved.

#include "RulesTestSupport.h"

#include <algorithm>
#include <random>

#include "controller/DrawMove.h"
#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"
#include "controller/solver/Solver.h"
#include "controller/solver/SolverGameMove.h"
#include "controller/solver/WinnableDeal.h"

using namespace RulesTest;

namespace {

std::string cardText(SolverCard card) {
    static const char* RANKS[] = {"?", "A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    return std::string(RANKS[Rank(card)]) + "CSHD"[Suit(card)];
}

std::string cardsText(const std::vector<SolverCard>& cards) {
    std::string text;
    for (SolverCard card : cards) {
        text += (text.empty() ? "" : " ") + cardText(card);
    }
    return text;
}

// The board as text, from the solver's side and from the game's, to compare the two.
std::string describe(const SolverPosition& position) {
    std::string text;
    for (int c = 0; c < SolverPosition::COLUMNS; ++c) {
        const SolverPosition::Column& column = position.ColumnAt(c);
        text += "c" + std::to_string(c + 1) + ":";
        for (int k = 0; k < column.Count; ++k) {
            text += std::string(" ") + (k < column.Down ? "#" : "") +
                    cardText(column.Cards[static_cast<std::size_t>(k)]);
        }
        text += "\n";
    }
    for (int f = 0; f < SolverPosition::FOUNDATIONS; ++f) {
        SolverCard top = position.FoundationTop(f);
        text += "f" + std::to_string(f + 1) + ": " + (top != 0 ? cardText(top) : "-") + "\n";
    }
    text += "stock: " + cardsText(position.Stock()) + "\nfan: " + cardsText(position.Fan()) +
            "\nunder: " + cardsText(position.UnderFan()) + "\n";
    return text;
}

std::string describe(const Game& game) {
    std::string text;
    for (int c = 1; c <= 7; ++c) {
        text += "c" + std::to_string(c) + ":";
        for (const Card* card : game.BotStacks()[static_cast<std::size_t>(c - 1)]->Cards()) {
            text += " " + Names({const_cast<Card*>(card)}, true);
        }
        text += "\n";
    }
    for (const AceStack* foundation : game.AceStacks()) {
        const Card* top = foundation->BotCard();
        text += "f" + std::to_string(foundation->Position + 1) + ": " +
                (top != nullptr ? Name(top->Model()) : std::string("-")) + "\n";
    }
    const DrawStack& pile = *game.DrawStack();
    text += "stock: " + Names(pile.CardsToBePlayed()) + "\nfan: " + Names(pile.DrawnCards()) +
            "\nunder: " + Names(pile.CardsPlayed()) + "\n";
    return text;
}

std::uint8_t stackNumber(const CardStack* stack) {
    switch (stack->GetCardStackType()) {
    case Quorvel::Model::CardStackType::AceStack:
        return FoundationStack(stack->Position);
    case Quorvel::Model::CardStackType::BotStack:
        return ColumnStack(stack->Position - 1);
    case Quorvel::Model::CardStackType::DrawStack:
        break;
    }
    return PILE;
}

// Every move the rule set accepts among the cards a player can pick up: face-up column cards with
// what lies on them, the pile's playable card, a foundation's top card other than an Ace.
std::vector<SolverMove> libraryMoves(Game& game) {
    std::vector<SolverMove> moves;
    if (DrawMove(game.DrawStack(), game.RuleSet()).IsAllowed()) {
        moves.push_back(SolverMove::Draw());
    }
    auto tryAll = [&](CardStack* origin, std::vector<Card*> cards) {
        for (AceStack* foundation : game.AceStacks()) {
            if (cards.size() == 1 &&
                ToAceStackMove(game.RuleSet(), origin, foundation, cards[0]).IsAllowed()) {
                moves.push_back({stackNumber(origin), stackNumber(foundation), 1});
            }
        }
        for (BotStack* column : game.BotStacks()) {
            if (ToBotStackMove(game.RuleSet(), origin, column, cards).IsAllowed()) {
                moves.push_back(
                    {stackNumber(origin), stackNumber(column), static_cast<std::uint8_t>(cards.size())});
            }
        }
    };
    for (BotStack* column : game.BotStacks()) {
        for (Card* card : column->Cards()) {
            if (!card->IsFaceDown()) {
                tryAll(column, column->CardsUnder(card));
            }
        }
    }
    if (Card* card = game.DrawStack()->CardAvailable()) {
        tryAll(game.DrawStack(), {card});
    }
    for (AceStack* foundation : game.AceStacks()) {
        Card* top = foundation->BotCard();
        if (top != nullptr && top->CardValue() != CardValue::Ace) {
            std::vector<Card*> cards{top};
            for (BotStack* column : game.BotStacks()) {
                if (ToBotStackMove(game.RuleSet(), foundation, column, cards).IsAllowed()) {
                    moves.push_back({stackNumber(foundation), stackNumber(column), 1});
                }
            }
        }
    }
    return moves;
}

std::vector<SolverMove> sorted(std::vector<SolverMove> moves) {
    std::sort(moves.begin(), moves.end(), [](const SolverMove& a, const SolverMove& b) {
        return std::tie(a.From, a.To, a.Count) < std::tie(b.From, b.To, b.Count);
    });
    return moves;
}

// Plays `line` through the game's own moves; empty when every move was accepted.
std::string replay(Game& game, const std::vector<SolverMove>& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        if (!game.DoMove(ToPlayerMove(game, line[i]))) {
            return "move " + std::to_string(i + 1) + " (" + line[i].ToString() + ") refused";
        }
    }
    return "";
}

// Random legal moves, stack moves twice as likely as draws.
void playRandomly(Game& game, std::mt19937& random, int steps) {
    for (int step = 0; step < steps && !game.IsWon(); ++step) {
        std::vector<SolverMove> moves = libraryMoves(game);
        std::uniform_int_distribution<std::size_t> pick(0, moves.size() * 2 - 1);
        std::size_t choice = pick(random);
        SolverMove move =
            choice < moves.size() ? moves[choice] : moves[(choice - moves.size()) % moves.size()];
        if (choice >= moves.size() && moves.size() > 1 && move.IsDraw()) {
            move = moves[1 + (choice % (moves.size() - 1))];
        }
        ASSERT_TRUE(game.DoMove(ToPlayerMove(game, move))) << move.ToString();
    }
}

class SolverTest : public RulesFixture {
protected:
    SolveBudget budget(std::uint64_t positions) {
        SolveBudget b;
        b.MaxPositions = positions;
        return b;
    }
};

} // namespace

TEST_F(SolverTest, MovesReadAndWriteTheirText) {
    struct Case {
        const char* Text;
        SolverMove Move;
    } cases[] = {
        {"draw", SolverMove::Draw()},
        {"pile>f1", {PILE, FoundationStack(0), 1}},
        {"pile>c7", {PILE, ColumnStack(6), 1}},
        {"c1>f4", {ColumnStack(0), FoundationStack(3), 1}},
        {"c4:3>c6", {ColumnStack(3), ColumnStack(5), 3}},
        {"f2>c3", {FoundationStack(1), ColumnStack(2), 1}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.Move.ToString(), c.Text);
        EXPECT_EQ(SolverMove::Parse(c.Text), c.Move) << c.Text;
    }
    for (const char* bad : {"", "drew", "c8>c1", "c0>c1", "c1>c1", "f1>f2", "c1>pile", "pile:2>c1", "c1:1>c2",
                            "c1:x>c2", "c1:3>f1", "f1:2>c1", "c1>", ">c1", "c1:14>c2", "x1>c1"}) {
        EXPECT_EQ(SolverMove::Parse(bad), std::nullopt) << bad;
    }
    EXPECT_EQ(ParseLine(" draw  c2>f1 c4:3>c6 ")->size(), 3u);
    EXPECT_EQ(ParseLine("draw c9>f1"), std::nullopt);
}

// Over random play the solver offers exactly the moves the rule set accepts, and each move leaves
// the same board on both sides.
TEST_F(SolverTest, MovesAgreeWithTheRuleSetOverRandomPlay) {
    std::mt19937 random(2027);
    std::vector<SolverMove> mine;
    for (std::int32_t seed = 1; seed <= 60; ++seed) {
        Game game(Quorvel::Model::RuleSetModel(), seed, seed % 3 == 0 ? 3 : 0);
        std::optional<SolverPosition> position = SolverPosition::FromGame(game);
        ASSERT_TRUE(position);
        for (int step = 0; step < 120 && !game.IsWon(); ++step) {
            ASSERT_EQ(describe(*position), describe(game)) << "seed " << seed << " step " << step;
            std::vector<SolverMove> theirs = sorted(libraryMoves(game));
            position->LegalMoves(mine);
            ASSERT_EQ(ToString(sorted(mine)), ToString(theirs)) << "seed " << seed << " step " << step << "\n"
                                                                << describe(game);
            for (const SolverMove& move : theirs) {
                ASSERT_TRUE(position->IsLegal(move)) << move.ToString();
            }
            std::uniform_int_distribution<std::size_t> pick(0, theirs.size() + 1);
            std::size_t choice = pick(random);
            // A draw now and then; otherwise a stack move when there is one.
            SolverMove move = choice >= theirs.size() ? SolverMove::Draw() : theirs[choice];
            ASSERT_TRUE(game.DoMove(ToPlayerMove(game, move))) << move.ToString();
            position->Apply(move);
        }
    }
}

TEST_F(SolverTest, RefusedMovesAreNotLegal) {
    Game game(Quorvel::Model::RuleSetModel(), 1, 0);
    std::optional<SolverPosition> position = SolverPosition::FromGame(game);
    ASSERT_TRUE(position);
    // Seed 1: c1 Ace of Diamonds, c2 Ace of Hearts on top, nothing drawn yet.
    for (const char* text : {"pile>c1", "f1>c1", "c3:2>c4", "c3:4>c4", "c4>f1", "c2:2>c5"}) {
        EXPECT_FALSE(position->IsLegal(*SolverMove::Parse(text))) << text;
        EXPECT_FALSE(ToPlayerMove(game, *SolverMove::Parse(text)) &&
                     ToPlayerMove(game, *SolverMove::Parse(text))->IsAllowed())
            << text;
    }
    EXPECT_TRUE(position->IsLegal(*SolverMove::Parse("c1>f3")));
}

// Every winnable line, from fresh deals and from boards met in random play, wins through Game.
TEST_F(SolverTest, WinningLinesReplayToAWin) {
    std::mt19937 random(5);
    int winnable = 0;
    for (std::int32_t seed = 1; seed <= 16; ++seed) {
        for (int randomSteps : {0, 25}) {
            Game game(Quorvel::Model::RuleSetModel(), seed, seed % 4);
            playRandomly(game, random, randomSteps);
            SolveResult result = Solver::Solve(*SolverPosition::FromGame(game), budget(100000));
            if (result.Verdict != SolveVerdict::Winnable) {
                EXPECT_TRUE(result.Line.empty());
                continue;
            }
            ++winnable;
            EXPECT_EQ(replay(game, result.Line), "") << "seed " << seed;
            EXPECT_TRUE(game.IsWon()) << "seed " << seed << ": " << ToString(result.Line);
        }
    }
    EXPECT_GE(winnable, 16);
}

// Hearts and diamonds from the Nines up, all red, so no card goes on another; no column is empty,
// so no King moves, and every Nine lies face down.
TEST_F(SolverTest, ALostEndgameIsProvedAndOneCardMovedWinsIt) {
    auto build = [](Game& game, bool tenOfDiamondsInPile) {
        ClearBoard(game);
        Lay(game, Foundation(game, 0), "AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC");
        Lay(game, Foundation(game, 1), "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS");
        Lay(game, Foundation(game, 2), "AH 2H 3H 4H 5H 6H 7H 8H");
        Lay(game, Foundation(game, 3), "AD 2D 3D 4D 5D 6D 7D 8D");
        Lay(game, Column(game, 1), tenOfDiamondsInPile ? "9H" : "#9H 10D");
        Lay(game, Column(game, 2), "#9D 10H");
        Lay(game, Column(game, 3), "JH");
        Lay(game, Column(game, 4), "JD");
        Lay(game, Column(game, 5), "QH");
        Lay(game, Column(game, 6), "QD");
        Lay(game, Column(game, 7), "#KD KH");
        if (tenOfDiamondsInPile) {
            Lay(game, *game.DrawStack(), "10D");
        }
    };
    Game lost(Quorvel::Model::RuleSetModel(), 1, 0);
    build(lost, false);
    SolveResult proved = Solver::Solve(*SolverPosition::FromGame(lost), budget(1000));
    EXPECT_EQ(proved.Verdict, SolveVerdict::NotWinnable);
    EXPECT_TRUE(proved.Line.empty());
    EXPECT_GE(proved.Positions, 1u);

    Game won(Quorvel::Model::RuleSetModel(), 1, 0);
    build(won, true);
    SolveResult line = Solver::Solve(*SolverPosition::FromGame(won), budget(1000));
    ASSERT_EQ(line.Verdict, SolveVerdict::Winnable);
    EXPECT_EQ(replay(won, line.Line), "");
    EXPECT_TRUE(won.IsWon());
}

// Endgames drawn at random: the black suits (nearly) up, the red cards from a low rank on left,
// a few in the pile and the rest dealt face down under one face-up card per column, every column
// holding one. Each is searched to its end with every move branched on and every state of the pile
// kept apart, and again with safe foundation moves forced and boards that differ only in the
// pile's state merged: the verdicts agree, both kinds occur, and every winning line wins through
// Game. (Forcing a card up whenever both cards that could go on it were up failed this: those can
// come back down from their foundations.)
TEST_F(SolverTest, ReductionsOfTheSearchChangeNoVerdict) {
    static const char* RANKS[] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};
    auto name = [](int rank, int suit) { return std::string(RANKS[rank - 1]) + "CSHD"[suit]; };
    std::mt19937 random(23);
    auto pick = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    // The foundations' heights, black then red: the black suits nearly up and the red ones low,
    // or every suit in the middle, where a card brought down from a foundation can hold a card of
    // its own colour two ranks lower that is not up yet.
    struct Shape {
        int BlackLow, BlackHigh, RedLow, RedHigh;
    };
    int counts[2] = {0, 0};
    for (int board = 0; board < 100; ++board) {
        Shape shape = board < 50 ? Shape{11, 13, 2, 7} : Shape{6, 11, 6, 11};
        Game game(Quorvel::Model::RuleSetModel(), 1, 0);
        ClearBoard(game);
        std::vector<std::string> left;
        for (int suit = 0; suit < 4; ++suit) {
            int height = suit < 2 ? pick(shape.BlackLow, shape.BlackHigh) : pick(shape.RedLow, shape.RedHigh);
            std::string laid;
            for (int rank = 1; rank <= 13; ++rank) {
                if (rank <= height) {
                    laid += name(rank, suit) + " ";
                } else {
                    left.push_back(name(rank, suit));
                }
            }
            Lay(game, Foundation(game, suit), laid);
        }
        std::shuffle(left.begin(), left.end(), random);
        auto inPile = static_cast<std::size_t>(pick(1, 5));
        std::string pile;
        std::array<std::vector<std::string>, 7> columns;
        for (std::size_t i = 0; i < left.size(); ++i) {
            if (i < inPile) {
                pile += left[i] + " ";
            } else {
                columns[i < inPile + 7 ? i - inPile : static_cast<std::size_t>(pick(0, 6))].push_back(
                    left[i]);
            }
        }
        Lay(game, *game.DrawStack(), pile);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            std::string laid;
            for (std::size_t k = 0; k < columns[c].size(); ++k) {
                laid += (k + 1 < columns[c].size() ? "#" : "") + columns[c][k] + " ";
            }
            Lay(game, Column(game, static_cast<int>(c) + 1), laid);
        }
        SolverPosition position = *SolverPosition::FromGame(game);
        SolveBudget reduced = budget(1'000'000);
        reduced.MaxTableBytes = std::size_t{8} << 20;
        SolveBudget apart = reduced;
        apart.Reductions = false;
        SolveResult exhaustive = Solver::Solve(position, apart);
        SolveResult merged = Solver::Solve(position, reduced);
        ASSERT_NE(exhaustive.Verdict, SolveVerdict::Unknown) << board << "\n" << describe(position);
        EXPECT_EQ(merged.Verdict, exhaustive.Verdict) << board << "\n" << describe(position);
        if (merged.Verdict == SolveVerdict::Winnable) {
            EXPECT_EQ(replay(game, merged.Line), "") << board;
            EXPECT_TRUE(game.IsWon()) << board;
        }
        ++counts[exhaustive.Verdict == SolveVerdict::Winnable ? 0 : 1];
    }
    EXPECT_GE(counts[0], 5);
    EXPECT_GE(counts[1], 5);
}

// Two endgames that are won only by keeping a card off its foundation while both cards that could
// go on it are up: a card of its own colour one rank lower than those is still down, and one of them
// comes back from its foundation to hold it. Forcing such a card up called both lost.
TEST_F(SolverTest, CardsNeededBelowAreNotForcedUp) {
    struct Case {
        const char* Columns[7];
        const char* Foundations[4];
        const char* Pile;
        int Draws;
    };
    const Case cases[] = {
        {{"#QD #JD JH", "#10H #5H 6H", "#8H 4H", "KS", "#3H #KD KH", "#7H #QS #10D 8D", "#9H #7D 6D"},
         {"AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC", "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS", "AH 2H",
          "AD 2D 3D 4D"},
         "QH 9D 5D",
         3},
        {{"#8H #4H #10D 6H", "QD", "5H", "10H", "#7H JD", "#9D JH", "#8D QC"},
         {"AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC", "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS", "AH 2H 3H",
          "AD 2D 3D 4D 5D 6D 7D"},
         "QH 9H KC KD KH",
         3},
    };
    for (const Case& c : cases) {
        Game game(Quorvel::Model::RuleSetModel(), 1, 0);
        ClearBoard(game);
        for (int f = 0; f < 4; ++f) {
            Lay(game, Foundation(game, f), c.Foundations[f]);
        }
        for (int column = 0; column < 7; ++column) {
            Lay(game, Column(game, column + 1), c.Columns[column]);
        }
        Lay(game, *game.DrawStack(), c.Pile);
        for (int draw = 0; draw < c.Draws; ++draw) {
            ASSERT_TRUE(game.DoMove(ToPlayerMove(game, SolverMove::Draw())));
        }
        SolverPosition position = *SolverPosition::FromGame(game);
        SolveResult result = Solver::Solve(position, budget(1'000'000));
        ASSERT_EQ(result.Verdict, SolveVerdict::Winnable) << describe(position);
        EXPECT_FALSE(Solver::IsSafeToFoundation(position, position.Playable())) << describe(position);
        EXPECT_EQ(replay(game, result.Line), "");
        EXPECT_TRUE(game.IsWon());
    }
}

// A line found for a board is carried over to the board after a move off it: after a draw it is
// always found again (the pile's cards are followed wherever the draw left them), after another move
// when it can be, and what is given always wins through Game. A board reached by one move is
// recognised as such, and the board before a draw is not one move after it.
TEST_F(SolverTest, ALineIsFollowedFromTheBoardAfterAnotherMove) {
    int followed = 0;
    for (std::int32_t seed : {2, 3, 7, 11, 12}) {
        Game start(Quorvel::Model::RuleSetModel(), seed, 0);
        SolverPosition root = *SolverPosition::FromGame(start);
        SolveResult result = Solver::Solve(root, budget(200'000));
        ASSERT_EQ(result.Verdict, SolveVerdict::Winnable) << seed;
        EXPECT_FALSE(Solver::FollowLine(root, {}, root)) << "an empty line does not win a deal";

        std::vector<SolverMove> moves;
        root.LegalMoves(moves);
        auto other = std::find_if(moves.begin(), moves.end(), [&](const SolverMove& move) {
            return !move.IsDraw() && !(move == result.Line.front());
        });
        for (SolverMove deviation :
             {SolverMove::Draw(), other != moves.end() ? *other : SolverMove::Draw()}) {
            Game game(Quorvel::Model::RuleSetModel(), seed, 0);
            ASSERT_TRUE(game.DoMove(ToPlayerMove(game, deviation)));
            SolverPosition now = *SolverPosition::FromGame(game);
            EXPECT_TRUE(Solver::LeadsTo(root, now)) << seed << " " << deviation.ToString();
            std::optional<std::vector<SolverMove>> line = Solver::FollowLine(root, result.Line, now);
            if (deviation.IsDraw()) {
                // A draw is not undone by a draw.
                EXPECT_FALSE(Solver::LeadsTo(now, root)) << seed;
                ASSERT_TRUE(line) << seed;
            }
            if (line) {
                ++followed;
                EXPECT_EQ(replay(game, *line), "") << seed << " " << deviation.ToString();
                EXPECT_TRUE(game.IsWon()) << seed << " " << deviation.ToString();
            }
        }
    }
    EXPECT_GT(followed, 5);
}

TEST_F(SolverTest, ARunOutBudgetIsUnknownNeverAVerdict) {
    for (std::int32_t seed : {1, 2, 3, 4, 5}) {
        Game game(Quorvel::Model::RuleSetModel(), seed, 0);
        SolverPosition root = *SolverPosition::FromGame(game);
        SolveResult result = Solver::Solve(root, budget(1));
        EXPECT_EQ(result.Verdict, SolveVerdict::Unknown) << seed;
        EXPECT_TRUE(result.Line.empty());
        EXPECT_EQ(result.Positions, 1u);

        std::atomic<bool> cancel{true};
        EXPECT_EQ(Solver::Solve(root, SolveBudget{}, &cancel).Verdict, SolveVerdict::Unknown);

        // A table too small to hold the search gives up rather than guess.
        SolveBudget tiny;
        tiny.MaxTableBytes = 64 * sizeof(SolverKey);
        SolveResult cramped = Solver::Solve(root, tiny);
        EXPECT_NE(cramped.Verdict, SolveVerdict::NotWinnable);
    }
}

// Stepping the search in slices reaches the same answer as one whole run.
TEST_F(SolverTest, SlicedSearchGivesTheSameAnswer) {
    for (std::int32_t seed : {7, 8, 9}) {
        Game game(Quorvel::Model::RuleSetModel(), seed, 0);
        SolverPosition root = *SolverPosition::FromGame(game);
        SolveResult whole = Solver::Solve(root, budget(50000));
        Solver sliced(root, budget(50000));
        int steps = 0;
        while (!sliced.Step(10)) {
            ++steps;
        }
        EXPECT_EQ(sliced.Result().Verdict, whole.Verdict);
        EXPECT_EQ(sliced.Result().Line, whole.Line);
        EXPECT_EQ(sliced.Result().Positions, whole.Positions);
        EXPECT_GE(steps, static_cast<int>(whole.Positions / 10) - 1);
    }
}

TEST_F(SolverTest, AWonBoardIsWinnableWithNoMoves) {
    Game game(Quorvel::Model::RuleSetModel(), 1, 0);
    ClearBoard(game);
    Lay(game, Foundation(game, 0), "AC 2C 3C 4C 5C 6C 7C 8C 9C 10C JC QC KC");
    Lay(game, Foundation(game, 1), "AS 2S 3S 4S 5S 6S 7S 8S 9S 10S JS QS KS");
    Lay(game, Foundation(game, 2), "AH 2H 3H 4H 5H 6H 7H 8H 9H 10H JH QH KH");
    Lay(game, Foundation(game, 3), "AD 2D 3D 4D 5D 6D 7D 8D 9D 10D JD QD KD");
    SolveResult result = Solver::Solve(*SolverPosition::FromGame(game), budget(10));
    EXPECT_EQ(result.Verdict, SolveVerdict::Winnable);
    EXPECT_TRUE(result.Line.empty());
}

// Twenty deals in a row, under each stock rule, each proved winnable and each exactly the deal of
// its seed under that rule.
TEST_F(SolverTest, WinnableDealsAreProvedAndAreTheDealsOfTheirSeeds) {
    std::int32_t next = 100;
    for (int i = 0; i < 20; ++i) {
        Quorvel::Model::RuleSetModel rule;
        rule.Type = static_cast<Quorvel::Model::RuleSetType>((i / 7) % 3);
        WinnableDeal::Result dealt = WinnableDeal::Deal(
            i % 3, WinnableDeal::BUDGET_MS * 10, [&] { return next++; }, rule);
        ASSERT_TRUE(dealt.Proved) << i;
        ASSERT_GE(dealt.Tries, 1);
        Game& game = *dealt.Dealt;
        EXPECT_EQ(game.RuleSet()->RuleSetModel().Type, rule.Type);
        EXPECT_EQ(game.DebugLines(), Game(rule, game.Deck().Seed, i % 3).DebugLines());
        SolveResult again = Solver::Solve(*SolverPosition::FromGame(game), budget(100000));
        EXPECT_EQ(again.Verdict, SolveVerdict::Winnable) << game.Deck().Seed;
        EXPECT_TRUE(game.PlayerMoves().empty());
    }
    // Out of time, the last deal tried is kept and the log says so.
    WinnableDeal::Result late = WinnableDeal::Deal(0, 0, [] { return 1; });
    EXPECT_FALSE(late.Proved);
    ASSERT_NE(late.Dealt, nullptr);
    EXPECT_EQ(late.Dealt->Deck().Seed, 1);
    EXPECT_TRUE(log.Contains("WinnableDeal.Deal - No seed proved winnable in time"));
}

// The table keeps every key it took and tells a full table from a known key; growing, the old and
// the new table together stay within the limit.
TEST_F(SolverTest, TheTableStaysWithinItsLimit) {
    for (std::size_t slots : {100u, 5000u, 100000u}) {
        TranspositionTable table(slots * sizeof(SolverKey));
        std::vector<SolverKey> added;
        std::size_t previous = 0;
        for (std::uint64_t i = 1;; ++i) {
            SolverKey key;
            key.Words = {i * 0x9E3779B97F4A7C15ULL, i, 1};
            TranspositionTable::Insert insert = table.Add(key);
            if (table.Capacity() != previous) {
                EXPECT_LE(table.Capacity() + previous, slots);
                previous = table.Capacity();
            }
            if (insert == TranspositionTable::Insert::Full) {
                break;
            }
            ASSERT_EQ(insert, TranspositionTable::Insert::Added) << i;
            added.push_back(key);
        }
        EXPECT_GE(added.size() * 10, table.Capacity() * 9 - 10);
        for (const SolverKey& key : added) {
            ASSERT_EQ(table.Add(key), TranspositionTable::Insert::Present);
        }
        table.Clear();
        EXPECT_EQ(table.Bytes(), 0u);
    }
}
