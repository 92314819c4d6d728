#include "RulesTestSupport.h"

#include "controller/DrawMove.h"
#include "controller/ToAceStackMove.h"
#include "controller/ToBotStackMove.h"
#include "model/GameModelJson.h"
#include "platform/ManualClock.h"

using namespace RulesTest;

class GameTest : public RulesFixture {
protected:
    Game game{Quorvel::Model::RuleSetModel(), 1, 0};
    RuleSet* rules = game.RuleSet();

    std::unique_ptr<PlayerMove> draw() { return std::make_unique<DrawMove>(game.DrawStack(), rules); }
    std::unique_ptr<PlayerMove> toColumn(int from, const std::string& card, int to) {
        return std::make_unique<ToBotStackMove>(rules, &Column(game, from), &Column(game, to),
                                                Column(game, from).CardsUnder(Find(game, card)));
    }
    std::unique_ptr<PlayerMove> toFoundation(int from, const std::string& card, int to) {
        return std::make_unique<ToAceStackMove>(rules, &Column(game, from), &Foundation(game, to),
                                                Find(game, card));
    }
    // Every card home but the King of Diamonds, which lies alone on the first column.
    void layOneToGo() {
        ClearBoard(game);
        const char* suits = "CSHD";
        for (int f = 0; f < 4; ++f) {
            std::string run;
            for (const char* rank : {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q"}) {
                run += std::string(rank) + suits[f] + " ";
            }
            if (f < 3) {
                run += std::string("K") + suits[f];
            }
            Lay(game, Foundation(game, f), run);
        }
        Lay(game, Column(game, 1), "KD");
    }
    std::string board() {
        std::string text;
        for (const auto& stack : game.CardStacks()) {
            text += Names(stack->Cards(), true) + " | ";
        }
        return text + Names(game.DrawStack()->DrawnCards());
    }
};

TEST_F(GameTest, ARefusedMoveLeavesNoTrace) {
    std::string before = board();
    // Column 2 shows the Ace of Hearts, and an Ace cannot go on another Ace.
    EXPECT_FALSE(game.DoMove(toColumn(1, "AD", 2)));
    EXPECT_FALSE(game.DoMove(nullptr));
    EXPECT_TRUE(game.PlayerMoves().empty());
    EXPECT_EQ(board(), before);
    EXPECT_EQ(store->SetCount, 0);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(GameTest, EveryAcceptedMoveIsRecordedAndSavedOnce) {
    ASSERT_TRUE(game.DoMove(toFoundation(1, "AD", 0)));
    EXPECT_EQ(game.PlayerMoves().size(), 1u);
    EXPECT_EQ(store->SetCount, 1);
    ASSERT_TRUE(game.DoMove(draw()));
    EXPECT_EQ(game.PlayerMoves().size(), 2u);
    EXPECT_EQ(store->SetCount, 2);
    // Each move writes the text once and then flushes it, in that order.
    EXPECT_EQ(store->Calls, (std::vector<std::string>{"Set PLAYER_PREF_SAVE_JSON", "Save",
                                                      "Set PLAYER_PREF_SAVE_JSON", "Save"}));
    EXPECT_EQ(log.Count(Platform::LogLevel::Info, "Game.SaveGameModel - Saved game written : "), 2);
    auto saved = Quorvel::Model::GameModelJson::Read(SavedText());
    ASSERT_TRUE(saved);
    // The text read back equals the game with both moves in it, so saving happens after the move
    // is recorded.
    EXPECT_TRUE(saved->Equals(game.ToModel()));
}

TEST_F(GameTest, TheWinningMoveRaisesTheEventOnceAfterSaving) {
    layOneToGo();
    int wins = 0;
    int savesAtWin = -1;
    game.OnGameWin.Subscribe([&] {
        ++wins;
        savesAtWin = store->SetCount;
    });
    auto ignored = game.OnGameWin.Subscribe([] { FAIL() << "unsubscribed callback called"; });
    EXPECT_TRUE(game.OnGameWin.Unsubscribe(ignored));
    EXPECT_FALSE(game.OnGameWin.Unsubscribe(ignored));

    EXPECT_FALSE(game.IsWon());
    EXPECT_TRUE(game.DoMove(draw())); // three complete foundations and one ending in a Queen
    EXPECT_EQ(wins, 0);
    EXPECT_TRUE(game.DoMove(toFoundation(1, "KD", 3)));
    EXPECT_EQ(wins, 1);
    EXPECT_EQ(savesAtWin, 2);
    EXPECT_TRUE(game.IsWon());
}

// The win's celebration is owed from the winning move's own save until the celebration marks it
// held; the mark is staged for the caller's save, and a deleted key is not written again.
TEST_F(GameTest, TheWinningMoveSavesTheCelebrationOwedUntilItIsHeld) {
    auto owedInSavedText = [&] {
        auto model = Quorvel::Model::GameModelJson::Read(SavedText());
        return model && model->CelebrationOwed;
    };
    layOneToGo();
    ASSERT_TRUE(game.DoMove(draw()));
    EXPECT_FALSE(game.CelebrationOwed());
    EXPECT_FALSE(owedInSavedText());
    bool owedAtWin = false;
    game.OnGameWin.Subscribe([&] { owedAtWin = owedInSavedText() && store->Calls.back() == "Save"; });
    ASSERT_TRUE(game.DoMove(toFoundation(1, "KD", 3)));
    EXPECT_TRUE(owedAtWin);
    EXPECT_TRUE(game.CelebrationOwed());

    // A restore keeps the debt of a won board only.
    for (bool won : {true, false}) {
        auto model = Quorvel::Model::GameModelJson::Read(SavedText());
        ASSERT_TRUE(model);
        if (!won) {
            model->CardStacks.at(3)->Cards.pop_back();
        }
        EXPECT_EQ(Game(std::move(*model)).CelebrationOwed(), won) << won;
    }

    store->Calls.clear();
    EXPECT_TRUE(game.MarkCelebrationHeld());
    EXPECT_EQ(store->Calls, (std::vector<std::string>{"Set PLAYER_PREF_SAVE_JSON"}));
    EXPECT_FALSE(owedInSavedText());
    EXPECT_FALSE(game.CelebrationOwed());
    EXPECT_FALSE(game.MarkCelebrationHeld());
    EXPECT_EQ(store->Calls.size(), 1u);

    // Owed again by a second win (the King taken back and stored again), with the key deleted
    // meanwhile: the mark writes nothing.
    ASSERT_TRUE(game.DoMove(game.DetermineAutoMove(Find(game, "KD"))));
    ASSERT_FALSE(game.IsWon());
    ASSERT_TRUE(game.DoMove(game.DetermineAutoMove(Find(game, "KD"))));
    ASSERT_TRUE(game.CelebrationOwed());
    store->DeleteKey(Game::PLAYER_PREF_SAVE_JSON);
    store->Calls.clear();
    EXPECT_TRUE(game.MarkCelebrationHeld());
    EXPECT_TRUE(store->Calls.empty());
    EXPECT_FALSE(store->HasKey(Game::PLAYER_PREF_SAVE_JSON));
}

TEST_F(GameTest, IsWonIsFalseWhileAnyFoundationIsEmpty) {
    ClearBoard(game);
    // One King on each foundation is enough here: the check looks at the tops and does not count
    // the cards below.
    Lay(game, Foundation(game, 0), "KC");
    Lay(game, Foundation(game, 1), "KS");
    Lay(game, Foundation(game, 2), "KH");
    EXPECT_FALSE(game.IsWon());
    Lay(game, Foundation(game, 3), "KD");
    EXPECT_TRUE(game.IsWon());
}

TEST_F(GameTest, UndoFollowsTheLoneDrawRule) {
    // Seed 1: column 2 shows the Ace of Hearts over the Seven of Diamonds, column 1 the Ace of Diamonds.
    struct Case {
        const char* name;
        std::vector<std::string> moves; // "draw", "col" (AH to an empty foundation) or "ace" (AD)
        std::size_t movesLeft;
        bool loneDrawLine;
        int drawsInEffect;
    };
    // The game's only draw is never taken back. After "ace" then "draw", the undo skips the draw
    // and takes back the ace move before it: one move is left, one card stays drawn and the
    // foundation is empty again. With two draws, the last one is undone as usual.
    const Case cases[] = {
        {"nothing to undo", {}, 0, false, 0},
        {"the only draw stays", {"draw"}, 1, true, 1},
        {"the move before the only draw is undone", {"ace", "draw"}, 1, true, 1},
        {"the second of two draws", {"draw", "draw"}, 1, false, 1},
        {"a move after a draw", {"draw", "ace"}, 1, false, 1},
    };
    for (const Case& c : cases) {
        Game g(Quorvel::Model::RuleSetModel(), 1, 0);
        for (const std::string& m : c.moves) {
            std::unique_ptr<PlayerMove> move;
            if (m == "draw") {
                move = std::make_unique<DrawMove>(g.DrawStack(), g.RuleSet());
            } else {
                move = std::make_unique<ToAceStackMove>(g.RuleSet(), g.BotStacks()[0], g.AceStacks()[0],
                                                        g.BotStacks()[0]->BotCard());
            }
            ASSERT_TRUE(g.DoMove(std::move(move))) << c.name;
        }
        // Clearing here leaves only the lines that the undo itself writes.
        log.Clear();
        g.UndoMove();
        EXPECT_EQ(g.PlayerMoves().size(), c.movesLeft) << c.name;
        EXPECT_EQ(log.Contains("Game.UndoMove - Undo Lone DrawMove, don't undo it !"), c.loneDrawLine)
            << c.name;
        EXPECT_EQ(g.DrawStack()->DrawnCards().size(), static_cast<std::size_t>(c.drawsInEffect)) << c.name;
        EXPECT_TRUE(g.AceStacks()[0]->Cards().empty()) << c.name;
    }
}

TEST_F(GameTest, AnUndoThatChangesTheBoardIsSaved) {
    ASSERT_TRUE(game.DoMove(draw()));
    int saves = store->SetCount;
    game.UndoMove(); // the game's only draw stays: nothing changed, nothing written
    EXPECT_EQ(store->SetCount, saves);
    ASSERT_TRUE(game.DoMove(draw()));
    saves = store->SetCount;
    game.UndoMove();
    EXPECT_EQ(store->SetCount, saves + 1);
    // The saved text matches the board after the undo, so reloading does not bring the undone draw
    // back.
    EXPECT_EQ(SavedText(), Quorvel::Model::GameModelJson::Write(game.ToModel()));
}

TEST_F(GameTest, TappedCardsGoToAFoundationFirstThenTheLowestColumn) {
    ClearBoard(game);
    RuleSet* r = rules;
    // The kind of move is found by casting, since foundation and column moves name their cards
    // differently. A failing ASSERT leaves only this lambda, so the checks after the call still
    // run.
    auto expectMove = [&](const std::string& card, const CardStack* destination, const std::string& moving) {
        auto move = game.DetermineAutoMove(Find(game, card));
        ASSERT_NE(move, nullptr) << card;
        if (auto* ace = dynamic_cast<ToAceStackMove*>(move.get())) {
            EXPECT_EQ(ace->Destination(), destination) << card;
            EXPECT_EQ(Name(ace->CardToMove()->Model()), moving) << card;
        } else {
            auto* bot = dynamic_cast<ToBotStackMove*>(move.get());
            ASSERT_NE(bot, nullptr);
            EXPECT_EQ(bot->Destination(), destination) << card;
            EXPECT_EQ(Names(bot->CardsToMove()), moving) << card;
        }
        EXPECT_TRUE(move->IsAllowed()) << card;
        EXPECT_EQ(move->RuleSet, r);
    };

    // A Two of Hearts goes to the Hearts foundation even with a black Three open elsewhere.
    Lay(game, Foundation(game, 2), "AH");
    Lay(game, Column(game, 1), "#9C 2H");
    Lay(game, Column(game, 2), "3S");
    expectMove("2H", &Foundation(game, 2), "2H");

    // A red Five in the middle of a column moves with its cards to the first black Six.
    Lay(game, Column(game, 3), "#10D 5H 4C 3D");
    Lay(game, Column(game, 4), "6D");
    Lay(game, Column(game, 5), "6C");
    Lay(game, Column(game, 6), "6S");
    // The Six of Diamonds in column 4 is passed over because it has the same colour; of the two
    // black Sixes, column 5 comes before column 6.
    expectMove("5H", &Column(game, 5), "5H 4C 3D");

    // A lone King goes to the first empty column.
    ClearBoard(game);
    Lay(game, Column(game, 1), "QH");
    Lay(game, Column(game, 5), "KS");
    // Columns 2, 3, 4, 6 and 7 are all empty, and the lowest is chosen.
    expectMove("KS", &Column(game, 2), "KS");

    // A foundation top goes to the first column one rank above in the other colour, whatever
    // card of the foundation was tapped.
    Lay(game, Foundation(game, 0), "AD 2D 3D");
    Lay(game, Column(game, 3), "4D");
    Lay(game, Column(game, 4), "4C");
    Lay(game, Column(game, 6), "4S");
    expectMove("3D", &Column(game, 4), "3D");
    // Only the top of a foundation can leave it, so tapping the Ace proposes the Three. The Four
    // of Diamonds in column 3 does not fit by colour.
    expectMove("AD", &Column(game, 4), "3D");

    // A pile card: foundations first, then columns.
    game.DrawStack()->AddCard(Find(game, "3H"));
    // The only foundation in use holds Diamonds, so the Three of Hearts goes to the black Four in
    // column 4. That Four is still free because the earlier proposals were never played.
    expectMove("3H", &Column(game, 4), "3H");
}

TEST_F(GameTest, CardsThatCannotMoveGetNoAutoMove) {
    ClearBoard(game);
    Lay(game, Foundation(game, 0), "AD");
    Lay(game, Column(game, 1), "KC");
    Lay(game, Column(game, 2), "QC");
    EXPECT_EQ(game.DetermineAutoMove(Find(game, "AD")), nullptr);
    // The Queen fits neither on the black King nor in an empty column, which takes only a King.
    EXPECT_EQ(game.DetermineAutoMove(Find(game, "QC")), nullptr);
    EXPECT_EQ(game.DetermineAutoMove(Find(game, "5H")), nullptr); // lies nowhere
    EXPECT_EQ(game.DetermineAutoMove(nullptr), nullptr);
}

// The play time runs from the first move to the winning one, over restarts, and leaves out the
// time the program was closed; a text from before the time was kept gives an unknown time.
TEST_F(GameTest, ThePlayTimeRunsFromTheFirstMoveToTheWinAcrossARestore) {
    auto clock = std::make_shared<Platform::ManualClock>();
    Platform::Services::SetClock(clock);
    Game played{Quorvel::Model::RuleSetModel(), 1, 0};
    clock->Advance(30.0); // looking at the deal is not play yet
    EXPECT_EQ(played.PlayMilliseconds(), 0);
    ASSERT_TRUE(played.DoMove(std::make_unique<DrawMove>(played.DrawStack(), played.RuleSet())));
    clock->Advance(12.5);
    ASSERT_TRUE(played.DoMove(std::make_unique<DrawMove>(played.DrawStack(), played.RuleSet())));
    EXPECT_EQ(played.PlayMilliseconds(), 12'500);
    EXPECT_NE(SavedText().find(R"("PlayMilliseconds":12500)"), std::string::npos);

    clock->Advance(3600.0); // the program is closed
    auto model = Quorvel::Model::GameModelJson::Read(SavedText());
    ASSERT_TRUE(model);
    Game restored(std::move(*model));
    clock->Advance(2.0);
    restored.UndoMove();
    EXPECT_EQ(restored.PlayMilliseconds(), 14'500);

    // Without the member, a game with moves has no known time, and one without moves starts at 0.
    auto old = Quorvel::Model::GameModelJson::Read(SavedText());
    ASSERT_TRUE(old);
    old->PlayMilliseconds.reset();
    EXPECT_EQ(Game(std::move(*old)).PlayMilliseconds(), std::nullopt);
    Platform::Services::SetClock(nullptr);
}

TEST_F(GameTest, ThePlayClockStopsWithTheWinningMove) {
    auto clock = std::make_shared<Platform::ManualClock>();
    Platform::Services::SetClock(clock);
    layOneToGo();
    ASSERT_TRUE(game.DoMove(draw()));
    clock->Advance(4.0);
    ASSERT_TRUE(game.DoMove(
        std::make_unique<ToAceStackMove>(rules, &Column(game, 1), &Foundation(game, 3), Find(game, "KD"))));
    ASSERT_TRUE(game.IsWon());
    clock->Advance(100.0);
    auto model = Quorvel::Model::GameModelJson::Read(SavedText());
    ASSERT_TRUE(model);
    EXPECT_EQ(model->PlayMilliseconds, 4000);
    EXPECT_EQ(Game(std::move(*model)).PlayMilliseconds(), 4000);
    Platform::Services::SetClock(nullptr);
}
