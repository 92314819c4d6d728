// Thousands of seeded games of random legal moves and undos, under each rule of the draw pile.
// After every step the board must hold its invariants, and the saved text, restored into a second
// game, must give the same record; the undos made next are made on both games and must keep them
// equal. The rules whose fan fills again are also played against a small pile of their own: a
// stock and a waste, as the rule is told at the table.
//
// TAVORINE_SOAK_GAMES sets the number of games (default 2000, spread over the shards below) for
// longer runs; a failure names the game's seed, which replays it alone.

#include "RulesTestSupport.h"

#include <cstdlib>
#include <optional>
#include <random>

#include "controller/DrawMove.h"
#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"
#include "model/GameModelJson.h"
#include "platform/ManualClock.h"

using namespace RulesTest;
using Quorvel::Model::GameModelJson;

namespace {

constexpr int SHARDS = 8;
constexpr int STEPS_PER_GAME = 50;

int totalGames() {
    const char* text = std::getenv("TAVORINE_SOAK_GAMES");
    int games = text != nullptr ? std::atoi(text) : 0;
    return games > 0 ? games : 2000;
}

// Discards the lines (a soak writes millions) and counts the warnings and errors.
class CountingSink final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel level, std::string_view line) override {
        if (level != Platform::LogLevel::Info) {
            ++Problems;
            LastProblem = std::string(line);
        }
    }
    int Problems = 0;
    std::string LastProblem;
};

bool isBlack(const Card* card) {
    return static_cast<int>(card->CardColor()) < 2;
}

int rank(const Card* card) {
    // Ace low: Ace 1, Two 2, ..., King 13.
    int value = static_cast<int>(card->CardValue());
    return value == 12 ? 1 : value + 2;
}

// Empty when the board is sound; otherwise what is wrong.
std::string violation(const Game& game) {
    std::map<const Card*, int> seen;
    for (const auto& stack : game.CardStacks()) {
        for (const Card* card : stack->Cards()) {
            ++seen[card];
            if (card->CardStack() != stack.get()) {
                return card->ToString() + " does not name the stack that holds it";
            }
        }
    }
    if (seen.size() != 52) {
        return std::to_string(seen.size()) + " distinct cards on the board";
    }
    for (const Card& card : game.Deck().Cards()) {
        auto it = seen.find(&card);
        if (it == seen.end() || it->second != 1) {
            return card.ToString() + " is not in exactly one stack";
        }
    }
    for (const AceStack* foundation : game.AceStacks()) {
        const auto& cards = foundation->Cards();
        if (cards.empty() != (foundation->CardColor == CardColor::None)) {
            return "foundation " + std::to_string(foundation->Position) + " has the wrong suit for its cards";
        }
        for (std::size_t i = 0; i < cards.size(); ++i) {
            if (cards[i]->CardColor() != foundation->CardColor || rank(cards[i]) != static_cast<int>(i) + 1 ||
                cards[i]->IsFaceDown()) {
                return "foundation " + std::to_string(foundation->Position) + " is not one suit from the Ace";
            }
        }
    }
    for (const BotStack* column : game.BotStacks()) {
        const auto& cards = column->Cards();
        std::size_t firstUp = 0;
        while (firstUp < cards.size() && cards[firstUp]->IsFaceDown()) {
            ++firstUp;
        }
        if (!cards.empty() && firstUp == cards.size()) {
            return "column " + std::to_string(column->Position) + " has no face-up card";
        }
        for (std::size_t i = firstUp + 1; i < cards.size(); ++i) {
            if (cards[i]->IsFaceDown() || rank(cards[i]) + 1 != rank(cards[i - 1]) ||
                isBlack(cards[i]) == isBlack(cards[i - 1])) {
                return "column " + std::to_string(column->Position) + " is not a face-down pile under a run";
            }
        }
    }
    const DrawStack& pile = *game.DrawStack();
    std::set<const Card*> inLists;
    for (const auto* list : {&pile.DrawnCards(), &pile.CardsPlayed(), &pile.CardsToBePlayed()}) {
        inLists.insert(list->begin(), list->end());
    }
    std::size_t listed = pile.DrawnCards().size() + pile.CardsPlayed().size() + pile.CardsToBePlayed().size();
    if (listed != pile.Cards().size() || inLists.size() != listed ||
        !std::all_of(pile.Cards().begin(), pile.Cards().end(),
                     [&](const Card* c) { return inLists.count(c); })) {
        return "the pile's three lists do not split its cards";
    }
    if (pile.DrawnCards().size() > 3) {
        return "the fan holds more than three cards";
    }
    // (A fresh deal leaves the third stock card as the playable one until the pile is first used;
    // no view shows it, so only a non-empty fan is checked.)
    if (!pile.DrawnCards().empty() && pile.CardAvailable() != pile.DrawnCards().front()) {
        return "the playable card is not the newest drawn card";
    }
    return {};
}

// The whole board as the player sees it and as the next moves find it: every stack's cards in order
// with their faces (the pile's three lists in order and its playable card; pile cards out of the
// fan are never shown, so their faces do not count).
std::string snapshot(const Game& game) {
    std::string text;
    for (const AceStack* foundation : game.AceStacks()) {
        text += "F" + std::to_string(static_cast<int>(foundation->CardColor)) + ":" +
                Names(foundation->Cards(), true) + "|";
    }
    for (const BotStack* column : game.BotStacks()) {
        text += "C:" + Names(column->Cards(), true) + "|";
    }
    const DrawStack& pile = *game.DrawStack();
    const Card* available = pile.CardAvailable();
    text += "fan:" + Names(pile.DrawnCards(), true) + "|under:" + Names(pile.CardsPlayed()) +
            "|stock:" + Names(pile.CardsToBePlayed()) + "|playable:" +
            (available != nullptr && !pile.DrawnCards().empty() ? Name(available->Model()) : "-");
    return text;
}

bool lastIsLoneDraw(const Game& game) {
    const auto& moves = game.PlayerMoves();
    auto draws = std::count_if(moves.begin(), moves.end(), [](const auto& m) {
        return dynamic_cast<const DrawMove*>(m.get()) != nullptr;
    });
    return !moves.empty() && dynamic_cast<const DrawMove*>(moves.back().get()) != nullptr && draws < 2;
}

// Cards a player can pick up: the face-up column cards, the playable pile card, foundation tops.
std::vector<Card*> reachable(const Game& game) {
    std::vector<Card*> cards;
    for (const BotStack* column : game.BotStacks()) {
        for (Card* card : column->Cards()) {
            if (!card->IsFaceDown()) {
                cards.push_back(card);
            }
        }
    }
    if (!game.DrawStack()->DrawnCards().empty()) {
        cards.push_back(game.DrawStack()->DrawnCards().front());
    }
    for (const AceStack* foundation : game.AceStacks()) {
        if (foundation->BotCard() != nullptr) {
            cards.push_back(foundation->BotCard());
        }
    }
    return cards;
}

// The pile of a rule whose fan fills again, as a stock (next card first) and a waste (top last):
// a tap turns up to `PerDraw` cards onto the waste, an empty stock takes the whole waste back first,
// and only the waste's top can be played. The fan shows the waste's top three.
struct WastePile {
    std::vector<const Card*> Stock;
    std::vector<const Card*> Waste;
    int PerDraw = 1;

    void Draw() {
        if (Stock.empty()) {
            Stock.swap(Waste);
        }
        for (int k = 0; k < PerDraw && !Stock.empty(); ++k) {
            Waste.push_back(Stock.front());
            Stock.erase(Stock.begin());
        }
    }
    const Card* Top() const { return Waste.empty() ? nullptr : Waste.back(); }

    // Empty when the game's pile shows this pile; otherwise how they differ.
    std::string Differs(const DrawStack& pile) const {
        std::size_t shown = std::min<std::size_t>(3, Waste.size());
        std::vector<const Card*> fan(Waste.rbegin(), Waste.rbegin() + static_cast<std::ptrdiff_t>(shown));
        std::vector<const Card*> under(Waste.begin(), Waste.end() - static_cast<std::ptrdiff_t>(shown));
        auto same = [](const std::vector<Card*>& got, const std::vector<const Card*>& want) {
            return std::equal(got.begin(), got.end(), want.begin(), want.end());
        };
        if (!same(pile.DrawnCards(), fan)) {
            return "the fan is not the waste's top three";
        }
        if (!same(pile.CardsPlayed(), under)) {
            return "the cards under the fan are not the rest of the waste";
        }
        if (!same(pile.CardsToBePlayed(), Stock)) {
            return "the stock differs";
        }
        if (pile.CardAvailable() != Top()) {
            return "the playable card is not the waste's top";
        }
        return {};
    }
};

class Soak : public ::testing::TestWithParam<int> {
protected:
    Soak() : store(std::make_shared<RecordingStore>()) {
        Platform::Services::SetPreferences(store);
        Platform::Services::SetLogSink(&sink);
        // The game and its restored twin share the store: their play time must not tell them apart.
        Platform::Services::SetClock(std::make_shared<Platform::ManualClock>());
    }
    ~Soak() override { Platform::Services::Reset(); }

    template <typename T> T& pick(std::vector<T>& items) {
        return items[std::uniform_int_distribution<std::size_t>(0, items.size() - 1)(random)];
    }
    int roll(int sides) { return std::uniform_int_distribution<int>(0, sides - 1)(random); }

    // One random step on the game; answers what it did.
    std::string step(Game& game, bool& undo) {
        undo = false;
        RuleSet* rules = game.RuleSet();
        // Below 22 a draw; every other game draws more than half the time, so that its pile is
        // turned over (and turn-overs are undone) within the game.
        int action = roll(100) < drawShare ? 0 : 22 + roll(78);
        std::vector<Card*> cards = reachable(game);
        if (action < 22 || cards.empty()) {
            EXPECT_TRUE(game.DoMove(std::make_unique<DrawMove>(game.DrawStack(), rules)));
            return "draw";
        }
        if (action < 52) {
            Card* card = pick(cards);
            auto move = game.DetermineAutoMove(card);
            if (move == nullptr) {
                return "tap " + card->ToString() + " without a move";
            }
            EXPECT_TRUE(game.DoMove(std::move(move))) << "tap " << card->ToString();
            return "tap " + card->ToString();
        }
        if (action < 72) {
            Card* card = pick(cards);
            CardStack* origin = card->CardStack();
            std::vector<Card*> run =
                origin->GetCardStackType() == Quorvel::Model::CardStackType::BotStack
                    ? static_cast<BotStack*>(origin)->CardsUnder(card)
                    : std::vector<Card*>{
                          origin == game.DrawStack() ? card : static_cast<AceStack*>(origin)->BotCard()};
            BotStack* destination = game.BotStacks()[static_cast<std::size_t>(roll(7))];
            auto move = std::make_unique<ToBotStackMove>(rules, origin, destination, run);
            bool allowed = move->IsAllowed();
            int saves = store->SetCount;
            EXPECT_EQ(game.DoMove(std::move(move)), allowed);
            EXPECT_EQ(store->SetCount, saves + (allowed ? 1 : 0));
            return std::string(allowed ? "" : "refused ") + "column move of " + card->ToString();
        }
        if (action < 85) {
            Card* card = pick(cards);
            AceStack* destination = game.AceStacks()[static_cast<std::size_t>(roll(4))];
            auto move = std::make_unique<ToAceStackMove>(rules, card->CardStack(), destination, card);
            bool allowed = move->IsAllowed();
            EXPECT_EQ(game.DoMove(std::move(move)), allowed);
            return std::string(allowed ? "" : "refused ") + "foundation move of " + card->ToString();
        }
        undo = true;
        game.UndoMove();
        return "undo";
    }

    void play(Quorvel::Model::RuleSetType rule, int shard);

    std::shared_ptr<RecordingStore> store;
    CountingSink sink;
    std::mt19937 random;
    int drawShare = 22;
};

} // namespace

void Soak::play(Quorvel::Model::RuleSetType rule, int shard) {
    int games = totalGames();
    int wins = 0;
    long steps = 0;
    int turnOverUndos = 0;
    for (int g = shard; g < games; g += SHARDS) {
        std::int32_t seed = 1 + g * 7919;
        random.seed(static_cast<std::uint32_t>(seed));
        drawShare = (g / SHARDS) % 2 == 0 ? 22 : 60;
        Quorvel::Model::RuleSetModel rules;
        rules.Type = rule;
        Game game(rules, seed, roll(11));
        std::unique_ptr<Game> twin;
        ASSERT_EQ(violation(game), "") << "seed " << seed << " at the deal";
        const DrawStack& pile = *game.DrawStack();
        std::optional<WastePile> waste;
        if (pile.RefillsFan) {
            waste.emplace();
            waste->Stock.assign(pile.CardsToBePlayed().begin(), pile.CardsToBePlayed().end());
            waste->PerDraw = pile.CardsPerDraw;
        }
        // The waste before each move of the list.
        std::vector<WastePile> wasteBefore;

        // The board before each move of the list, while it is known: an undo must give it back.
        std::vector<std::optional<std::string>> before;
        for (int s = 0; s < STEPS_PER_GAME && !game.IsWon(); ++s, ++steps) {
            bool undo = false;
            std::string board = snapshot(game);
            std::size_t moves = game.PlayerMoves().size();
            bool loneDraw = lastIsLoneDraw(game);
            const auto* lastDraw = game.PlayerMoves().empty()
                                       ? nullptr
                                       : dynamic_cast<const DrawMove*>(game.PlayerMoves().back().get());
            bool lastTurnedOver =
                lastDraw != nullptr && lastDraw->Performed() && lastDraw->Performed()->TurnedOver;
            const Card* playable = pile.CardAvailable();
            std::size_t lastOther = 0;
            for (std::size_t i = 0; i < moves; ++i) {
                if (dynamic_cast<const DrawMove*>(game.PlayerMoves()[i].get()) == nullptr) {
                    lastOther = i;
                }
            }
            std::string what = step(game, undo);
            std::string where = "rule " + std::to_string(static_cast<int>(rule)) + " seed " +
                                std::to_string(seed) + " step " + std::to_string(s) + " (" + what + ")";
            ASSERT_EQ(violation(game), "") << where;
            if (waste) {
                if (game.PlayerMoves().size() > moves) {
                    wasteBefore.push_back(*waste);
                    if (what == "draw") {
                        waste->Draw();
                    } else if (playable != nullptr && playable->CardStack() != &pile) {
                        ASSERT_EQ(playable, waste->Top()) << where;
                        waste->Waste.pop_back();
                    }
                } else if (game.PlayerMoves().size() < moves) {
                    if (loneDraw) {
                        // An earlier move was undone, and no move before the first draw touches the pile.
                        wasteBefore.erase(wasteBefore.begin() + static_cast<std::ptrdiff_t>(lastOther));
                    } else {
                        *waste = wasteBefore.back();
                        wasteBefore.pop_back();
                    }
                }
                ASSERT_EQ(waste->Differs(pile), "") << where;
            }
            if (game.PlayerMoves().size() > moves) {
                before.emplace_back(board);
            } else if (game.PlayerMoves().size() < moves) {
                if (loneDraw) {
                    // The game's only draw stayed and an earlier move went: no earlier board to match.
                    std::fill(before.begin(), before.end(), std::nullopt);
                    before.pop_back();
                } else {
                    turnOverUndos += lastTurnedOver ? 1 : 0;
                    if (before.back()) {
                        ASSERT_EQ(snapshot(game), *before.back())
                            << where << ": the undo did not give back the board";
                    }
                    before.pop_back();
                }
            }

            if (undo && twin != nullptr) {
                twin->UndoMove();
                ASSERT_TRUE(twin->ToModel().Equals(game.ToModel()))
                    << where << ": the restored game undid differently";
                ASSERT_EQ(snapshot(*twin), snapshot(game))
                    << where << ": the restored game undid differently";
            }

            // The store holds the game after its last accepted move or undo.
            std::string text = store->GetString(Game::PLAYER_PREF_SAVE_JSON, "");
            if (text.empty()) {
                continue; // no move accepted yet
            }
            ASSERT_EQ(text, GameModelJson::Write(game.ToModel())) << where << ": the saved text is stale";
            auto model = GameModelJson::Read(text);
            ASSERT_TRUE(model) << where;
            twin = std::make_unique<Game>(std::move(*model));
            ASSERT_EQ(violation(*twin), "") << where << " in the restored game";
            ASSERT_TRUE(twin->IsPlayable()) << where;
            Quorvel::Model::GameModel original = game.ToModel();
            Quorvel::Model::GameModel copy = twin->ToModel();
            ASSERT_TRUE(copy.Equals(original)) << where;
            ASSERT_TRUE(original.Equals(copy)) << where;
            ASSERT_EQ(GameModelJson::Write(copy), text) << where;
        }
        wins += game.IsWon() ? 1 : 0;
        store->DeleteKey(Game::PLAYER_PREF_SAVE_JSON);
    }
    EXPECT_EQ(sink.Problems, 0) << sink.LastProblem;
    if (games >= 400) {
        EXPECT_GT(turnOverUndos, 0) << "no turn-over was undone";
    }
    RecordProperty("steps", static_cast<int>(steps));
    RecordProperty("wins", wins);
    RecordProperty("turn-over undos", turnOverUndos);
}

TEST_P(Soak, RandomGamesKeepTheirInvariantsAndSurviveSaveAndRestore) {
    play(Quorvel::Model::RuleSetType::Classic3Draw, GetParam());
}

// The same soak under the rules whose fan fills again, each also against its waste pile.
TEST_P(Soak, ClassicDrawOneGamesFollowTheirWastePile) {
    play(Quorvel::Model::RuleSetType::ClassicDrawOne, GetParam());
}

TEST_P(Soak, DrawThreeGamesFollowTheirWastePile) {
    play(Quorvel::Model::RuleSetType::DrawThree, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shards, Soak, ::testing::Range(0, SHARDS));
