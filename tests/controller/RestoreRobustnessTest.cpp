/*
 * Restores games from damaged records and checks that what is left can be used without a crash.
 * Each case plays the same short game, damages its record in one way, builds a new game from it
 * and then looks at three things: whether the game is playable, how many stored moves survived and
 * what was logged. Damage to the board makes the game unplayable, while damage to a move costs
 * that move and sometimes the ones before it. Most cases end by asking the restored game for
 * everything a view might ask, since an unplayable game must still answer.
 */
#include "RulesTestSupport.h"

#include <functional>

#include "controller/DrawMove.h"
#include "model/AceStackModel.h"
#include "model/BotStackModel.h"
#include "model/DrawMoveModel.h"
#include "model/DrawStackModel.h"
#include "model/GameModelJson.h"
#include "model/ToAceStackMoveModel.h"

using namespace RulesTest;
using Quorvel::Model::GameModel;

namespace {

// A saved game with moves of every kind: seed 1 with its two open aces played and some draws.
GameModel playedRecord() {
    // The cases below rely on this exact game. Moves 0 and 1 take an ace to a foundation and moves
    // 2 to 5 are draws, six in all. Another seed, or another order of these calls, would make the
    // indexes and the expected counts wrong.
    Game game(Quorvel::Model::RuleSetModel(), 1, 0);
    game.DoMove(game.DetermineAutoMove(game.BotStacks()[0]->BotCard()));
    game.DoMove(game.DetermineAutoMove(game.BotStacks()[1]->BotCard()));
    for (int i = 0; i < 4; ++i) {
        game.DoMove(std::make_unique<DrawMove>(game.DrawStack(), game.RuleSet()));
    }
    return game.ToModel();
}

// Everything a player or the views could ask of a game; none of it may crash.
void exercise(Game& game) {
    // Tries every card, wherever it lies. No automatic move may be found, and one that is found
    // must still be allowed now, because the moves made earlier in this loop change the board.
    for (Card& card : game.Deck().Cards()) {
        auto move = game.DetermineAutoMove(&card);
        if (move != nullptr && move->IsAllowed()) {
            game.DoMove(std::move(move));
        }
    }
    // In damaged games the pile, the rule set or both can be null here, and building and refusing
    // the move has to cope with that.
    game.DoMove(std::make_unique<DrawMove>(game.DrawStack(), game.RuleSet()));
    game.CanAutoWin();
    game.CannotWin();
    game.IsWon();
    game.ShowDebug();
    // The text is thrown away; what counts is that a half-restored game can still be turned into a
    // record and written.
    Quorvel::Model::GameModelJson::Write(game.ToModel());
    // A fixed number of undos, regardless of how many moves there are, so that undo may also be
    // called with an empty history.
    for (int i = 0; i < 20; ++i) {
        game.UndoMove();
    }
}

} // namespace

class RestoreRobustnessTest : public RulesFixture {};

TEST_F(RestoreRobustnessTest, DamagedRecordsRestoreWhatTheyCanAndNeverBreakTheGame) {
    using Mutation = std::function<void(GameModel&)>;
    // An empty logged text is a claim of its own: the restore must then produce neither a warning
    // nor an error. Otherwise the log only has to contain the given text.
    struct Case {
        const char* name;
        Mutation mutate;
        bool playable;
        std::size_t moves;
        const char* logged;
    };
    const CardModel aceOfHearts = Model("AH");
    // The move counts follow from the six moves played. Without a deck or without stacks the two
    // foundation moves are dropped and the four draws stay. A move record of no usable kind, or
    // without a card that can be found, drops only itself: clearing move 1 leaves five, with move
    // 0 among them. Being unplayable and losing moves are separate matters, as a card in two
    // stacks spoils the board but keeps all six moves.
    const Case cases[] = {
        {"intact", [](GameModel&) {}, true, 6, ""},
        {"rule set 3", [](GameModel& m) { m.RuleSetType = static_cast<Quorvel::Model::RuleSetType>(3); },
         false, 6, ""},
        {"a card named twice in the deck",
         [](GameModel& m) { m.Deck->CardModels[5] = m.Deck->CardModels[6]; }, false, 6,
         "Deck.GetCard - Card not found"},
        {"a card in two stacks", [&](GameModel& m) { m.CardStacks[10]->Cards.push_back(aceOfHearts); }, false,
         6, ""},
        {"a card in no stack", [](GameModel& m) { m.CardStacks[10]->Cards.pop_back(); }, false, 6, ""},
        // The second listing is dropped: the card lies in the fan only.
        {"a pile card in two of the pile's lists",
         [](GameModel& m) {
             auto& pile = dynamic_cast<Quorvel::Model::DrawStackModel&>(*m.CardStacks[11]);
             pile.CardsToBePlayed.push_back(pile.DrawnCards.front());
         },
         true, 6, ""},
        // Draws need no card; the moves of the missing cards are skipped.
        {"no deck", [](GameModel& m) { m.Deck.reset(); }, false, 4, "Deck.GetCard - Card not found"},
        {"a card value outside the ranks",
         [](GameModel& m) { m.Deck->CardModels[0].Value = static_cast<CardValue>(40); }, false, 5,
         "Deck.GetCard - Card not found"},
        {"a stack of an unknown kind", [](GameModel& m) { m.CardStacks[4].reset(); }, false, 5,
         "Game.RestoreGameFromModel - Stack record skipped : 4"},
        {"kind and type disagree",
         [](GameModel& m) { m.CardStacks[0]->Type = Quorvel::Model::CardStackType::BotStack; }, false, 5,
         "Game.RestoreGameFromModel - Stack record skipped : 0"},
        {"a second draw pile", [](GameModel& m) { m.CardStacks.push_back(m.CardStacks[11]->Clone()); }, true,
         6, "Game.RestoreGameFromModel - Stack record skipped : 12"},
        // Draw moves without a pile do nothing, so they are kept.
        {"no draw pile", [](GameModel& m) { m.CardStacks.pop_back(); }, false, 6, ""},
        {"a move of an unknown kind", [](GameModel& m) { m.PlayerMoves[1].reset(); }, true, 5,
         "Game.RestoreGameFromModel - Move record skipped : 1"},
        {"a move of the base kind",
         [](GameModel& m) { m.PlayerMoves[2] = std::make_unique<Quorvel::Model::PlayerMoveModel>(); }, true,
         5, "Game.RestoreGameFromModel - Move record skipped : 2"},
        {"a move without its card",
         [](GameModel& m) {
             dynamic_cast<Quorvel::Model::ToAceStackMoveModel&>(*m.PlayerMoves[0]).Card.reset();
         },
         true, 5, "Game.RestoreGameFromModel - Move skipped"},
        {"a move naming a card the deck lacks",
         [](GameModel& m) {
             // An ace without a suit is a well-formed card that no deck holds, so this tests the
             // lookup and not a missing card as above.
             dynamic_cast<Quorvel::Model::ToAceStackMoveModel&>(*m.PlayerMoves[0]).Card =
                 CardModel(CardValue::Ace, CardColor::None);
         },
         true, 5, "Game.RestoreGameFromModel - Move skipped"},
        {"no stacks at all", [](GameModel& m) { m.CardStacks.clear(); }, false, 4,
         "Game.RestoreGameFromModel - Move skipped"},
        {"a huge handicap level", [](GameModel& m) { m.HandicapLevel = 2147483647; }, true, 6, ""},
    };
    for (const Case& c : cases) {
        // Each case needs a fresh record, since the mutation changes it and the game then takes it
        // over by move.
        GameModel record = playedRecord();
        c.mutate(record);
        // Cleared after the game was played and damaged, so that only messages of the restore are
        // counted.
        log.Clear();
        Game game(std::move(record));
        EXPECT_EQ(game.IsPlayable(), c.playable) << c.name;
        EXPECT_EQ(game.PlayerMoves().size(), c.moves) << c.name;
        // Even an unplayable game comes back active; IsPlayable alone tells the two apart.
        EXPECT_TRUE(game.Active) << c.name;
        if (*c.logged != '\0') {
            EXPECT_TRUE(log.Contains(c.logged)) << c.name;
        } else {
            EXPECT_EQ(log.Count(Platform::LogLevel::Warning) + log.Count(Platform::LogLevel::Error), 0)
                << c.name;
        }
        exercise(game);
    }
}

// Every card once is not enough: a foundation must hold one suit upward from its Ace under that
// suit, a column face-down cards under a face-up run. A record that breaks this is unreadable.
TEST_F(RestoreRobustnessTest, ADamagedFoundationOrColumnIsUnreadable) {
    using Quorvel::Model::AceStackModel;
    using Quorvel::Model::BotStackModel;
    using Quorvel::Model::DrawStackModel;
    // The helpers return references, so that the cases edit the record itself. Casting to a
    // reference throws if the stack at that index is of another kind, which would show at once
    // that the order of the stacks has changed.
    auto foundation = [](GameModel& m) -> AceStackModel& {
        return dynamic_cast<AceStackModel&>(*m.CardStacks[0]);
    };
    auto column = [](GameModel& m) -> BotStackModel& {
        return dynamic_cast<BotStackModel&>(*m.CardStacks[6]);
    };
    auto pile = [](GameModel& m) -> DrawStackModel& {
        return dynamic_cast<DrawStackModel&>(*m.CardStacks[11]);
    };
    // Takes the pile's playable card out of the pile record, to put it elsewhere.
    auto takeFromPile = [&](GameModel& m) {
        DrawStackModel& p = pile(m);
        // Copied before the erase, which would otherwise destroy the card that is to be returned.
        CardModel card = p.DrawnCards.front();
        p.DrawnCards.erase(p.DrawnCards.begin());
        // The pile lists the card a second time among all its cards. Left there, it would lie in
        // two stacks after being put elsewhere, and the game would be unplayable for that reason
        // instead of the one being tested.
        std::erase_if(p.Cards, [&](const CardModel& c) { return c.Equals(card); });
        return card;
    };
    struct Case {
        const char* name;
        std::function<void(GameModel&)> mutate;
        bool playable;
    };
    const Case cases[] = {
        {"intact", [](GameModel&) {}, true},
        {"a foundation holding its Ace under no suit",
         [&](GameModel& m) { foundation(m).CardColor = CardColor::None; }, false},
        {"a foundation under another suit",
         [&](GameModel& m) {
             AceStackModel& f = foundation(m);
             // Picks a suit that differs from the present one whatever that is: Heart becomes
             // Club, and anything else becomes Heart.
             f.CardColor = f.CardColor == CardColor::Heart ? CardColor::Club : CardColor::Heart;
         },
         false},
        {"a foundation card out of order",
         [&](GameModel& m) { foundation(m).Cards.push_back(takeFromPile(m)); }, false},
        {"a column whose face-up cards are not a run",
         [&](GameModel& m) {
             CardModel card = takeFromPile(m);
             // A face-up card has to be in both lists of the column, so it is added to both. Only
             // the broken run is then left as damage.
             column(m).Cards.push_back(card);
             column(m).VisibleCards.push_back(card);
         },
         false},
        {"a column without a face-up card", [&](GameModel& m) { column(m).VisibleCards.clear(); }, false},
        {"a column turned face up", [&](GameModel& m) { column(m).VisibleCards = column(m).Cards; }, false},
    };
    for (const Case& c : cases) {
        GameModel record = playedRecord();
        // The cases about the suit and the order need a foundation that already holds its ace. On
        // an empty one they would test something else.
        ASSERT_FALSE(foundation(record).Cards.empty());
        c.mutate(record);
        Game game(std::move(record));
        EXPECT_EQ(game.IsPlayable(), c.playable) << c.name;
        exercise(game);
    }
}

// A stored move is kept only where undoing it is possible from the restored board; the first one
// (from the end) that is not, and every move before it, are skipped. Undoing what remains keeps
// every card once.
TEST_F(RestoreRobustnessTest, StoredMovesThatDoNotMatchTheBoardAreSkippedWithThoseBefore) {
    using Quorvel::Model::DrawMoveModel;
    using Quorvel::Model::ToAceStackMoveModel;
    struct Case {
        const char* name;
        std::function<void(GameModel&)> mutate;
        std::size_t kept;
    };
    // The check runs from the last move back to the first. Damage to move 1 leaves moves 2 to 5,
    // so four; damage to move 3 leaves two; damage to move 5 leaves none. In the last case move 5
    // itself can be undone, but the board this leads to does not fit move 4, so only move 5 is
    // kept.
    const Case cases[] = {
        {"intact", [](GameModel&) {}, 6},
        {"a foundation move whose card lies elsewhere",
         [](GameModel& m) {
             dynamic_cast<ToAceStackMoveModel&>(*m.PlayerMoves[1]).Card = m.CardStacks[10]->Cards.back();
         },
         4},
        {"a foundation move naming the wrong revealed card",
         [](GameModel& m) {
             dynamic_cast<ToAceStackMoveModel&>(*m.PlayerMoves[1]).RevealedCard =
                 m.CardStacks[10]->Cards.front();
         },
         4},
        {"a draw the pile cannot give back",
         [](GameModel& m) { dynamic_cast<DrawMoveModel&>(*m.PlayerMoves[3]).TurnedOver = true; }, 2},
        {"the last draw claiming a card came from under the fan",
         [](GameModel& m) { dynamic_cast<DrawMoveModel&>(*m.PlayerMoves[5]).DrawnCardsBefore = 0; }, 0},
        // Its undo leaves a fan of two over a pushed card, which the draw before cannot have left.
        {"the draw onto a full fan claiming a fan of two",
         [](GameModel& m) { dynamic_cast<DrawMoveModel&>(*m.PlayerMoves[5]).DrawnCardsBefore = 2; }, 1},
    };
    for (const Case& c : cases) {
        GameModel record = playedRecord();
        c.mutate(record);
        log.Clear();
        Game game(std::move(record));
        // The board itself is untouched in these cases, so losing part of the history must not
        // make the game unplayable.
        EXPECT_TRUE(game.IsPlayable()) << c.name;
        EXPECT_EQ(game.PlayerMoves().size(), c.kept) << c.name;
        // One warning reports the first move that fails; the moves skipped before it are not
        // reported separately.
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Move cannot be undone from the stored board"),
                  c.kept == 6 ? 0 : 1)
            << c.name;
        EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0) << c.name;
        // Ten undos are more than the six moves that can be kept, so the last ones run on an empty
        // history. The board is checked after each step, because a wrong undo could lose or double
        // a card and a later one might hide it.
        for (int i = 0; i < 10; ++i) {
            game.UndoMove();
            ASSERT_TRUE(game.IsPlayable()) << c.name << " after undo " << i + 1;
        }
    }
}

TEST_F(RestoreRobustnessTest, AGameWithoutRuleSetRefusesEveryMove) {
    GameModel record = playedRecord();
    record.RuleSetType = static_cast<Quorvel::Model::RuleSetType>(3);
    Game game(std::move(record));
    // Reset after the restore, so that the count below covers only the refused moves. A refused
    // move must not save the game.
    store->SetCount = 0;
    EXPECT_EQ(game.RuleSet(), nullptr);
    EXPECT_FALSE(game.DoMove(std::make_unique<DrawMove>(game.DrawStack(), game.RuleSet())));
    EXPECT_EQ(game.DetermineAutoMove(game.DrawStack()->CardAvailable()), nullptr);
    EXPECT_EQ(store->SetCount, 0);
    // The record keeps the type it was stored with.
    EXPECT_EQ(static_cast<int>(game.ToModel().RuleSetType), 3);
}

TEST_F(RestoreRobustnessTest, TextsThatAreNotSavedGamesGiveNoGame) {
    // The fourth text is well-formed JSON with a member of the wrong type. The last is an empty
    // object behind a byte order mark: without the mark the same object is readable, as shown
    // below.
    for (const char* text : {"", "{", "[]", "{\"CardStacks\":5}", "\xef\xbb\xbf{}"}) {
        EXPECT_FALSE(Quorvel::Model::GameModelJson::Read(text).has_value()) << text;
    }
    // An empty object is a readable record of nothing: an unplayable game.
    auto empty = Quorvel::Model::GameModelJson::Read("{}");
    ASSERT_TRUE(empty);
    Game game(std::move(*empty));
    EXPECT_FALSE(game.IsPlayable());
    exercise(game);
}
