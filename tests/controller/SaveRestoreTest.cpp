/*
 * Plays short scripted games from a fixed seed or a hand-laid board, saves them as JSON text,
 * rebuilds a second game from that text and compares the two. Moves made through the game land in
 * the in-memory store, and the restored game is then inspected or undone step by step. Both games
 * write to the same store, so a test that reads the saved text after undoing on either one sees
 * the latest writer's text. The later tests change the route: one reads the store without a fresh
 * save, and two hand a record straight to the new game without going through text.
 */
#include "RulesTestSupport.h"

#include "controller/DrawMove.h"
#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"
#include "model/GameModelJson.h"

using namespace RulesTest;
using Quorvel::Model::GameModel;
using Quorvel::Model::GameModelJson;

// The base class installs the recording store before the members below are built and resets the
// services after they are destroyed, so the game has its store for its whole life.
class SaveRestoreTest : public RulesFixture {
protected:
    // Default rules, seed 1, handicap level 0. The card names expected on undisturbed boards below
    // depend on this seed.
    Game game{Quorvel::Model::RuleSetModel(), 1, 0};
    // Taken from the game, so it must stay declared after it: members are initialised in order of
    // declaration.
    RuleSet* rules = game.RuleSet();

    // The saved text, read back and rebuilt as a second game.
    std::unique_ptr<Game> restore() {
        // This explicit save adds one write to the store on top of those made by the moves, which
        // matters to a test that counts them.
        game.SaveGameModel();
        auto model = GameModelJson::Read(SavedText());
        EXPECT_TRUE(model.has_value());
        return model ? std::make_unique<Game>(std::move(*model)) : nullptr;
    }

    bool perform(std::unique_ptr<PlayerMove> move) { return game.DoMove(std::move(move)); }
    bool draw() { return perform(std::make_unique<DrawMove>(game.DrawStack(), rules)); }
    // The automatic move of a card, performed.
    bool tap(const std::string& name) { return perform(game.DetermineAutoMove(Find(game, name))); }

    // Describes a game as text that can be compared across games, where card pointers would
    // differ.
    static std::string board(Game& g) {
        std::string text;
        for (const auto& stack : g.CardStacks()) {
            // Faces are marked for foundations and columns only. The draw pile is listed without
            // them, and its split into fan, played cards and stock is appended below, because its
            // plain card list does not show which list a card is in.
            text +=
                Names(stack->Cards(), stack->GetCardStackType() != Quorvel::Model::CardStackType::DrawStack);
            text += " | ";
        }
        const DrawStack& pile = *g.DrawStack();
        return text + Names(pile.DrawnCards()) + " / " + Names(pile.CardsPlayed()) + " / " +
               Names(pile.CardsToBePlayed());
    }
};

TEST_F(SaveRestoreTest, WriteReadRebuildWriteGivesAnEqualRecordAndText) {
    // Seed 1: the Ace of Diamonds and the Ace of Hearts lie open; a few draws turn the fan.
    ASSERT_TRUE(tap("AD"));
    ASSERT_TRUE(tap("AH"));
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(draw());
    }
    auto restored = restore();
    ASSERT_NE(restored, nullptr);
    // Compared in both directions, so that a comparison which overlooks something on one side only
    // is still caught.
    EXPECT_TRUE(restored->ToModel().Equals(game.ToModel()));
    EXPECT_TRUE(game.ToModel().Equals(restored->ToModel()));
    EXPECT_EQ(GameModelJson::Write(restored->ToModel()), SavedText());
    EXPECT_EQ(board(*restored), board(game));
    EXPECT_EQ(restored->PlayerMoves().size(), 7u);
    EXPECT_TRUE(restored->IsPlayable());
    EXPECT_TRUE(restored->Active);
    ASSERT_NE(restored->GameModel(), nullptr);
    // Pointer equality: both games refer to one and the same rule set object.
    EXPECT_EQ(restored->RuleSet(), rules);
    EXPECT_EQ(restored->Deck().Seed, 1);
    // Two taps and five draws save once each, and restore() saves once more: 2 + 5 + 1 = 8.
    // Rebuilding the second game must not write to the store.
    EXPECT_EQ(store->SetCount, 8);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error), 0);
}

TEST_F(SaveRestoreTest, AnEmptyFoundationIsWrittenWithoutSuitAndComesBackEmpty) {
    // The text is searched before restore() saves, so it is this move that puts it into the store.
    ASSERT_TRUE(draw());
    EXPECT_NE(SavedText().find(R"("CardColor":4)"), std::string::npos);
    auto restored = restore();
    for (AceStack* foundation : restored->AceStacks()) {
        EXPECT_TRUE(foundation->Cards().empty());
        EXPECT_EQ(foundation->CardColor, CardColor::None);
    }
}

TEST_F(SaveRestoreTest, RevealedCardsSurviveTheRestoreAndTurnBackOnUndo) {
    ASSERT_TRUE(tap("AH")); // reveals the Seven of Diamonds in column 2
    ASSERT_TRUE(tap("AD")); // column 1 becomes empty: nothing revealed
    auto restored = restore();
    const auto& moves = restored->PlayerMoves();
    ASSERT_EQ(moves.size(), 2u);
    auto* revealing = dynamic_cast<ToAceStackMove*>(moves[0].get());
    auto* plain = dynamic_cast<ToAceStackMove*>(moves[1].get());
    // Moves keep the order they were played in: index 0 is the Ace of Hearts, index 1 the Ace of
    // Diamonds.
    ASSERT_TRUE(revealing && plain);
    EXPECT_EQ(plain->RevealedCard(), nullptr);
    EXPECT_NE(SavedText().find(R"("RevealedCard":null)"), std::string::npos);
    ASSERT_NE(revealing->RevealedCard(), nullptr);
    EXPECT_EQ(Name(revealing->RevealedCard()->Model()), "7D");

    // Undo runs newest first, so the Ace of Diamonds returns to column 1 before the Ace of Hearts
    // returns to column 2. The second undo must also turn the Seven of Diamonds face down again
    // and clear the foundation's suit.
    restored->UndoMove();
    EXPECT_EQ(Names(Column(*restored, 1).Cards(), true), "AD");
    restored->UndoMove();
    EXPECT_EQ(Names(Column(*restored, 2).Cards(), true), "#7D AH");
    EXPECT_TRUE(Foundation(*restored, 0).Cards().empty());
    EXPECT_EQ(Foundation(*restored, 0).CardColor, CardColor::None);
}

TEST_F(SaveRestoreTest, AFoundationMoveFromThePileUndoesIntoTheFanAfterARestore) {
    ClearBoard(game);
    Lay(game, Column(game, 1), "KS");
    DrawStack& pile = *game.DrawStack();
    // Each card added goes to the front of the fan while it has room, so the three read "AH 4S 9D"
    // and the Ace is the playable one.
    for (const char* name : {"9D", "4S", "AH"}) {
        pile.AddCard(Find(game, name));
    }
    ASSERT_TRUE(tap("AH"));
    auto restored = restore();
    EXPECT_EQ(Names(restored->DrawStack()->DrawnCards()), "4S 9D");
    restored->UndoMove();
    EXPECT_EQ(Names(restored->DrawStack()->DrawnCards()), "AH 4S 9D");
    EXPECT_EQ(Name(restored->DrawStack()->CardAvailable()->Model()), "AH");
    EXPECT_FALSE(restored->DrawStack()->CardAvailable()->IsFaceDown());
}

TEST_F(SaveRestoreTest, TheFanAndItsPlayableCardComeBackInOrder) {
    for (int i = 0; i < 5; ++i) {
        ASSERT_TRUE(draw());
    }
    auto restored = restore();
    const DrawStack& pile = *restored->DrawStack();
    EXPECT_EQ(Names(pile.DrawnCards()), "5S 8S 3S");
    EXPECT_EQ(Name(pile.CardAvailable()->Model()), "5S");
    // The names compared above carry no face marks, so faces are checked here: cards in the fan
    // are up, all others in the pile are down.
    for (const Card* card : pile.Cards()) {
        bool inFan =
            std::find(pile.DrawnCards().begin(), pile.DrawnCards().end(), card) != pile.DrawnCards().end();
        EXPECT_EQ(card->IsFaceDown(), !inFan);
    }
}

TEST_F(SaveRestoreTest, AnEmptyFanRestoresWithNoPlayableCard) {
    ClearBoard(game);
    Lay(game, Column(game, 1), "2S");
    DrawStack& pile = *game.DrawStack();
    pile.AddCard(Find(game, "AH"));
    ASSERT_TRUE(tap("AH"));
    auto restored = restore();
    EXPECT_TRUE(restored->DrawStack()->DrawnCards().empty());
    // With the fan empty there must be no leftover pointer to the card just played.
    EXPECT_EQ(restored->DrawStack()->CardAvailable(), nullptr);
}

TEST_F(SaveRestoreTest, ATurnedOverPileAndCardsGivenBackKeepTheirOrder) {
    ClearBoard(game);
    Lay(game, Column(game, 1), "2S");
    DrawStack& pile = *game.DrawStack();
    for (const char* name : {"9D", "4S", "KH", "5C", "6C"}) {
        pile.AddCard(Find(game, name)); // a fan of three, then two stock cards
    }
    ASSERT_TRUE(tap("KH")); // to the empty column 2
    ASSERT_TRUE(draw());
    game.UndoMove(); // the only draw stays; the King goes back to the end of the stock
    ASSERT_EQ(Names(pile.CardsToBePlayed()), "6C KH");
    for (int i = 0; i < 4; ++i) {
        ASSERT_TRUE(draw()); // the third of these turns the pile over
    }
    auto restored = restore();
    EXPECT_EQ(board(*restored), board(game));
    // The history holds five draws, the one that stayed and the four after it. Three undos leave
    // two, so the rule that keeps an only draw does not come into play. The second undo takes back
    // the turn-over.
    for (int i = 0; i < 3; ++i) {
        restored->UndoMove();
        game.UndoMove();
        EXPECT_EQ(board(*restored), board(game)) << "after undo " << i + 1;
        EXPECT_TRUE(restored->ToModel().Equals(game.ToModel()));
    }
}

TEST_F(SaveRestoreTest, EmptyColumnsAndFoundationsAreFoundByPosition) {
    ClearBoard(game);
    Lay(game, Column(game, 3), "KS");
    Lay(game, Column(game, 6), "KH");
    Lay(game, Column(game, 7), "#AC AD");
    ASSERT_TRUE(tap("AD")); // to foundation 0, turns the Ace of Clubs up
    ASSERT_TRUE(tap("AC")); // to foundation 1, empties column 7
    ASSERT_TRUE(tap("KS")); // to column 1, the first empty one
    ASSERT_TRUE(perform(std::make_unique<ToBotStackMove>(rules, &Column(game, 6), &Column(game, 2),
                                                         std::vector<Card*>{Find(game, "KH")})));
    auto restored = restore();
    const auto& moves = restored->PlayerMoves();
    ASSERT_EQ(moves.size(), 4u);
    // The expected addresses belong to the restored game, so a move still tied to the first game's
    // stacks would fail. A move of the wrong type makes the reference cast throw, which also fails
    // the test.
    EXPECT_EQ(dynamic_cast<ToAceStackMove&>(*moves[0]).Destination(), &Foundation(*restored, 0));
    EXPECT_EQ(dynamic_cast<ToAceStackMove&>(*moves[1]).Destination(), &Foundation(*restored, 1));
    EXPECT_EQ(dynamic_cast<ToBotStackMove&>(*moves[2]).Origin(), &Column(*restored, 3));
    EXPECT_EQ(dynamic_cast<ToBotStackMove&>(*moves[2]).Destination(), &Column(*restored, 1));
    EXPECT_EQ(dynamic_cast<ToBotStackMove&>(*moves[3]).Origin(), &Column(*restored, 6));
    EXPECT_EQ(dynamic_cast<ToBotStackMove&>(*moves[3]).Destination(), &Column(*restored, 2));
    // Undoing all four moves proves the positions work in practice: each card must find its way
    // back to a column that was empty at the time of the save.
    for (int i = 0; i < 4; ++i) {
        restored->UndoMove();
    }
    EXPECT_EQ(Names(Column(*restored, 7).Cards()), "AC AD");
    EXPECT_EQ(Names(Column(*restored, 3).Cards()), "KS");
    EXPECT_EQ(Names(Column(*restored, 6).Cards()), "KH");
}

TEST_F(SaveRestoreTest, ARestartAfterUndosKeepsTheUndoneMovesUndone) {
    ASSERT_TRUE(tap("AD"));
    ASSERT_TRUE(draw());
    ASSERT_TRUE(draw());
    game.UndoMove();
    game.UndoMove(); // the only draw stays; the Ace goes back
    // Read straight from the store, not through restore(), whose own save would hide an undo that
    // had failed to write.
    auto model = GameModelJson::Read(SavedText());
    ASSERT_TRUE(model);
    Game restarted(std::move(*model));
    EXPECT_EQ(restarted.PlayerMoves().size(), 1u);
    EXPECT_EQ(board(restarted), board(game));
    EXPECT_TRUE(restarted.ToModel().Equals(game.ToModel()));
}

TEST_F(SaveRestoreTest, ARestoredGameAppliesNoHandicapAndKeepsItsLevel) {
    Game eased(Quorvel::Model::RuleSetModel(), 1, 3);
    GameModel model = eased.ToModel();
    EXPECT_EQ(model.HandicapLevel, 3);
    // Drops what the first deal logged, so that the check below sees only lines from the rebuild.
    log.Clear();
    Game restored(std::move(model));
    EXPECT_EQ(restored.HandicapLevel, 3);
    // The deal as the eased game left it; a handicap applied a second time could change it.
    EXPECT_EQ(Names(Column(restored, 4).Cards(), true), "#7H #QC #6D 3D");
    EXPECT_FALSE(log.Contains("Handicap"));
    EXPECT_TRUE(restored.AppliedHandicaps().empty());
}

TEST_F(SaveRestoreTest, AMoveWhoseStacksAreGoneIsSkippedWithAWarning) {
    ASSERT_TRUE(tap("AD"));
    ASSERT_TRUE(draw());
    GameModel model = game.ToModel();
    // Column 1's stored record no longer matches the move's origin.
    model.CardStacks[4]->Position = 9;
    Game restored(std::move(model));
    // Two moves were recorded. The Ace's move started in column 1 and is dropped, while the draw
    // after it must survive.
    ASSERT_EQ(restored.PlayerMoves().size(), 1u);
    EXPECT_NE(dynamic_cast<DrawMove*>(restored.PlayerMoves()[0].get()), nullptr);
    EXPECT_EQ(
        log.Count(Platform::LogLevel::Warning,
                  "Game.RestoreGameFromModel - Move skipped, its stacks or cards are not in the game : 0"),
        1);
}

// A game far longer than the kept history: the oldest moves are forgotten at once, with one
// warning, and the text written stays readable and restores the same game.
TEST_F(SaveRestoreTest, AHistoryPaddedToItsBoundStaysReadableAndRestores) {
    ClearBoard(game);
    Lay(game, Column(game, 1), "KH");
    DrawStack& pile = *game.DrawStack();
    // Only the King is laid out, so the other 51 cards have no stack and all go to the pile.
    for (Card& card : game.Deck().Cards()) {
        if (card.CardStack() == nullptr) {
            pile.AddCard(&card);
        }
    }
    pile.InitDraw();
    ASSERT_TRUE(game.IsPlayable());
    Card* king = Find(game, "KH");
    // Runs one time more than the bound because of the <=, so the last pass is the one that
    // overflows the history. Even passes draw; odd passes shuttle the King between columns 1 and
    // 2, which is legal each time because the other column is empty.
    for (std::size_t i = 0; i <= Game::MAX_KEPT_MOVES; ++i) {
        if (i % 2 == 0) {
            ASSERT_TRUE(draw());
        } else {
            BotStack* to = king->CardStack() == &Column(game, 1) ? &Column(game, 2) : &Column(game, 1);
            ASSERT_TRUE(perform(
                std::make_unique<ToBotStackMove>(rules, king->CardStack(), to, std::vector<Card*>{king})));
        }
    }
    // The move beyond the bound forgets the oldest HISTORY_TRIM moves, no more.
    EXPECT_EQ(game.PlayerMoves().size(), Game::MAX_KEPT_MOVES + 1 - Game::HISTORY_TRIM);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning,
                        "Game.DoMove - The undo history is full, its oldest moves are forgotten : " +
                            std::to_string(Game::HISTORY_TRIM)),
              1);
    // Leaves a wide margin below the size the reader accepts, even with the history nearly full.
    EXPECT_LT(SavedText().size(), GameModelJson::MAX_TEXT_BYTES / 4);
    auto model = GameModelJson::Read(SavedText());
    ASSERT_TRUE(model);
    Game restored(std::move(*model));
    EXPECT_TRUE(restored.IsPlayable());
    EXPECT_EQ(restored.PlayerMoves().size(), game.PlayerMoves().size());
    EXPECT_TRUE(restored.ToModel().Equals(game.ToModel()));
    // Asks for at least as many undos as there are moves left after the trim, so the loop also
    // covers calls made when nothing more can be taken back; the game must stay playable.
    for (std::size_t i = 0; i < Game::MAX_KEPT_MOVES; ++i) {
        restored.UndoMove();
    }
    EXPECT_TRUE(restored.IsPlayable());
}
