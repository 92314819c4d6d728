/*
 * Pins the exact text of single stacks and of the whole game's dump, down to spelling and spacing.
 * Games are dealt from seed 1, so the named cards are fixed. Most dump lines are checked by index,
 * so an extra line in one section shifts all that follow.
 */
#include "RulesTestSupport.h"

using namespace RulesTest;

class TextFormTest : public RulesFixture {};

TEST_F(TextFormTest, StacksDescribeThemselves) {
    Game game(Quorvel::Model::RuleSetModel(), 1, 0);
    ClearBoard(game);
    AceStack& foundation = Foundation(game, 0);
    EXPECT_EQ(foundation.ToString(), "color not defined");
    Lay(game, foundation, "AH 2H");
    EXPECT_EQ(foundation.ToString(), "color : Heart, Count : 2");
    // Only the suit is reset and no card is removed: the text depends on CardColor, not on the
    // card count.
    foundation.CardColor = CardColor::None;
    EXPECT_EQ(foundation.ToString(), "color not defined");

    EXPECT_EQ(Column(game, 3).ToString(), "Quorvel.Controller.BotStack Position : 3");
    EXPECT_EQ(game.DrawStack()->ToString(), "DrawnCards : 0, CardsPlayed : 0, CardsToBePlayed : 0");
}

TEST_F(TextFormTest, AFreshGamesDumpListsEveryStack) {
    Game game(Quorvel::Model::RuleSetModel(), 1, 0);
    std::vector<std::string> lines = game.DebugLines();
    // Four foundations, seven columns with 1 + 2 + ... + 7 = 28 cards, three pile lists and 24
    // stock cards, plus three section headings: 69 lines.
    ASSERT_EQ(lines.size(), 1u + 4 + 1 + 7 + 28 + 1 + 3 + 24);
    EXPECT_EQ(lines[0], "Ace Stacks : ");
    for (int i = 1; i <= 4; ++i) {
        EXPECT_EQ(lines[static_cast<std::size_t>(i)], " - color not defined");
    }
    EXPECT_EQ(lines[5], "Bot Stacks : ");
    EXPECT_EQ(lines[6], " - Quorvel.Controller.BotStack Position : 1");
    EXPECT_EQ(lines[7], " - - Ace Diamond");
    EXPECT_EQ(lines[8], " - Quorvel.Controller.BotStack Position : 2");
    EXPECT_EQ(lines[41], "Draw Stacks : ");
    EXPECT_EQ(lines[42], " - DrawnCardsDrawnCards : 0, CardsPlayed : 0, CardsToBePlayed : 24");
    EXPECT_EQ(lines[43], " - CardsPlayedDrawnCards : 0, CardsPlayed : 0, CardsToBePlayed : 24");
    EXPECT_EQ(lines[44], " - CardsToBePLayedDrawnCards : 0, CardsPlayed : 0, CardsToBePlayed : 24");
    EXPECT_EQ(lines[45], " - - Seven Club");
    EXPECT_EQ(lines.back(), " - - Nine Diamond");

    // Drops what was logged so far, so the counts cover ShowDebug alone.
    log.Clear();
    game.ShowDebug();
    ASSERT_EQ(log.Lines().size(), lines.size());
    EXPECT_EQ(log.Count(Platform::LogLevel::Info), static_cast<int>(lines.size()));
    EXPECT_EQ(log.Lines()[44].Text, lines[44]);
}

TEST_F(TextFormTest, TheDumpShowsTheFanAndTheCardsUnderIt) {
    Game game(Quorvel::Model::RuleSetModel(), 1, 0);
    // The fan holds three, so the fourth draw pushes Seven Club under it and leaves 24 - 4 = 20.
    for (int i = 0; i < 4; ++i) {
        game.DrawStack()->DrawCard();
    }
    std::vector<std::string> lines = game.DebugLines();
    auto at = std::find(lines.begin(), lines.end(),
                        " - DrawnCardsDrawnCards : 3, CardsPlayed : 1, CardsToBePlayed : 20");
    ASSERT_NE(at, lines.end());
    EXPECT_EQ(*(at + 1), " - - Eight Spades");
    // Three fan cards lie between the two headings.
    EXPECT_EQ(*(at + 4), " - CardsPlayedDrawnCards : 3, CardsPlayed : 1, CardsToBePlayed : 20");
    EXPECT_EQ(*(at + 5), " - - Seven Club");
}
