/*
 * Pins down how a game record becomes its stored text and how that text is read back. Several
 * checks run between smallGame, a record built in memory, and SMALL_GAME_TEXT, the exact text
 * expected for it, so the two have to change together. Around that pair the tests separate what
 * the reader tolerates (omitted members, unfamiliar members, records of unknown kinds) from what
 * makes it refuse the whole text with one logged warning. The last test sends a freshly dealt game
 * through both directions.
 */
#include <gtest/gtest.h>

#include "controller/Game.h"
#include "model/AceStackModel.h"
#include "model/BotStackModel.h"
#include "model/DrawMoveModel.h"
#include "model/DrawStackModel.h"
#include "model/GameModelJson.h"
#include "model/ToAceStackMoveModel.h"
#include "model/ToBotStackMoveModel.h"
#include "platform/Log.h"

using namespace Quorvel::Model;

namespace {

CardModel card(CardValue value, CardColor color) {
    return CardModel(value, color);
}

// A small game record: one foundation with the Ace and Two of Hearts, one empty column, a draw and
// the move of the Two of Hearts.
GameModel smallGame() {
    // Whatever is set or left unset here shows up in SMALL_GAME_TEXT. RevealedCard of the second
    // move, for instance, is left alone and is expected there as null.
    GameModel game;
    auto foundation = std::make_unique<AceStackModel>();
    foundation->Type = CardStackType::AceStack;
    foundation->CardColor = CardColor::Heart;
    foundation->Cards = {card(CardValue::Ace, CardColor::Heart), card(CardValue::Two, CardColor::Heart)};
    // The record gets a copy because the original is handed to the move's Destination further
    // down; after that release the pointer is null and could not be cloned.
    game.CardStacks.push_back(foundation->Clone());
    auto column = std::make_unique<BotStackModel>();
    column->Position = 1;
    game.CardStacks.push_back(std::move(column));
    game.Deck = DeckModel(DeckType::Deck52, 7);
    // Two cards are enough for a deck record: the reader accepts a short deck, while one with 53
    // cards is refused further down.
    game.Deck->CardModels = {card(CardValue::Ace, CardColor::Heart), card(CardValue::Two, CardColor::Heart)};
    auto draw = std::make_unique<DrawMoveModel>();
    draw->RuleSet = RuleSetModel();
    draw->TurnedOver = false;
    draw->DrawnCardsBefore = 1;
    game.PlayerMoves.push_back(std::move(draw));
    auto move = std::make_unique<ToAceStackMoveModel>();
    move->RuleSet = RuleSetModel();
    auto origin = std::make_unique<BotStackModel>();
    origin->Position = 1;
    move->Origin = std::move(origin);
    // Gives up ownership without a copy, so the foundation must not be used after this line.
    move->Destination.reset(static_cast<AceStackModel*>(foundation.release()));
    move->Card = card(CardValue::Two, CardColor::Heart);
    game.PlayerMoves.push_back(std::move(move));
    game.HandicapLevel = 2;
    return game;
}

// The pieces are joined with nothing between them, so each has to bring its own commas and
// brackets. Cards appear as numbers: an Ace has Value 12 and a Two has Value 0, and Hearts are
// Color 2. Each stack and move carries its kind in "$type" ahead of its other members, which is
// what lets the reader choose the class to build.
const char* SMALL_GAME_TEXT =
    R"({"RuleSetType":0,"CardStacks":[)"
    R"({"$type":"AceStackModel","Position":0,"Type":0,"Cards":[{"Value":12,"Color":2},{"Value":0,"Color":2}],)"
    R"("CardColor":2},)"
    R"({"$type":"BotStackModel","Position":1,"Type":1,"Cards":[],"VisibleCards":[]}],)"
    R"("Deck":{"CardModels":[{"Value":12,"Color":2},{"Value":0,"Color":2}],"Type":0,"Seed":7},)"
    R"("PlayerMoves":[{"$type":"DrawMoveModel","Type":0,"RuleSet":{"Type":0,"NumberOfDrawnCards":3},)"
    R"("TurnedOver":false,"DrawnCardsBefore":1},)"
    R"({"$type":"ToAceStackMoveModel","Type":2,"RuleSet":{"Type":0,"NumberOfDrawnCards":3},)"
    R"("Origin":{"$type":"BotStackModel","Position":1,"Type":1,"Cards":[],"VisibleCards":[]},)"
    R"("Destination":{"$type":"AceStackModel","Position":0,"Type":0,"Cards":[{"Value":12,"Color":2},)"
    R"({"Value":0,"Color":2}],"CardColor":2},"Card":{"Value":0,"Color":2},"RevealedCard":null}],)"
    R"("HandicapLevel":2})";

class GameModelJsonTest : public ::testing::Test {
protected:
    // Starts afresh with each test. Only the test of unreadable texts looks into it, clearing it
    // before each case.
    Platform::LogCapture log;
};

} // namespace

TEST_F(GameModelJsonTest, WritesOneLineWithKindsAndNullForAbsentMembers) {
    // Compares the whole text, so the order of members counts as much as their values.
    EXPECT_EQ(GameModelJson::Write(smallGame()), SMALL_GAME_TEXT);
}

TEST_F(GameModelJsonTest, ReadsBackEveryKindAndAbsentMember) {
    auto read = GameModelJson::Read(SMALL_GAME_TEXT);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Equals(smallGame()));
    ASSERT_EQ(read->CardStacks.size(), 2u);
    // The lists hold base class pointers, so a cast that succeeds shows that "$type" led to the
    // right class.
    EXPECT_NE(dynamic_cast<AceStackModel*>(read->CardStacks[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<BotStackModel*>(read->CardStacks[1].get()), nullptr);
    ASSERT_EQ(read->PlayerMoves.size(), 2u);
    EXPECT_NE(dynamic_cast<DrawMoveModel*>(read->PlayerMoves[0].get()), nullptr);
    const auto* move = dynamic_cast<ToAceStackMoveModel*>(read->PlayerMoves[1].get());
    ASSERT_NE(move, nullptr);
    EXPECT_NE(dynamic_cast<BotStackModel*>(move->Origin.get()), nullptr);
    EXPECT_FALSE(move->RevealedCard.has_value());
    // Writing the result again checks the read record by its text as well, independently of what
    // Equals compares.
    EXPECT_EQ(GameModelJson::Write(*read), SMALL_GAME_TEXT);
}

TEST_F(GameModelJsonTest, OmittedMembersReadAsAbsentOrDefault) {
    // "Extra" is not a member of any stack in these tests; it and its nested list have to be
    // passed over without spoiling the record around them.
    auto read = GameModelJson::Read(
        R"({"PlayerMoves":[{"$type":"ToBotStackMoveModel","Type":1,"CardsToMove":[{"Value":11,"Color":1}]},)"
        R"({"$type":"DrawMoveModel","Type":0}],)"
        R"("CardStacks":[{"$type":"DrawStackModel","Type":2,"Extra":[1,2,3]}]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->RuleSetType, RuleSetType::Classic3Draw);
    EXPECT_EQ(read->HandicapLevel, 0);
    EXPECT_FALSE(read->Deck.has_value());
    const auto* pile = dynamic_cast<DrawStackModel*>(read->CardStacks.at(0).get());
    ASSERT_NE(pile, nullptr);
    EXPECT_TRUE(pile->Cards.empty() && pile->DrawnCards.empty());
    const auto* move = dynamic_cast<ToBotStackMoveModel*>(read->PlayerMoves.at(0).get());
    ASSERT_NE(move, nullptr);
    // True as soon as one of the four is present, so a single check covers them all.
    EXPECT_FALSE(move->Origin || move->Destination || move->RuleSet || move->RevealedCard);
    ASSERT_EQ(move->CardsToMove.size(), 1u);
    // Value 11 with Color 1 in the text above is the King of Spades.
    EXPECT_TRUE(move->CardsToMove[0].Equals(card(CardValue::King, CardColor::Spades)));
    // A draw written before draws kept their record.
    const auto* draw = dynamic_cast<DrawMoveModel*>(read->PlayerMoves.at(1).get());
    ASSERT_NE(draw, nullptr);
    EXPECT_FALSE(draw->TurnedOver || draw->DrawnCardsBefore);
}

// Written only while owed, after every other member; a text without it (all texts written before
// it existed) owes nothing.
TEST_F(GameModelJsonTest, TheCelebrationOwedIsWrittenOnlyWhileOwed) {
    GameModel owed = smallGame();
    owed.CelebrationOwed = true;
    std::string owedText = SMALL_GAME_TEXT;
    // Inserts in front of the closing brace, which makes the new member the last one: the text
    // ends in "HandicapLevel":2,"CelebrationOwed":true}.
    owedText.insert(owedText.size() - 1, R"(,"CelebrationOwed":true)");
    EXPECT_EQ(GameModelJson::Write(owed), owedText);
    EXPECT_FALSE(owed.Equals(smallGame()));

    // The small game without its closing brace; each case appends its member and then the brace.
    const std::string head = std::string(SMALL_GAME_TEXT).substr(0, std::string(SMALL_GAME_TEXT).size() - 1);
    // False and null both mean nothing is owed, but a number or a text in this place makes the
    // whole record unreadable instead of being converted.
    const struct {
        std::string Member;
        bool Readable;
        bool Owed;
    } cases[] = {
        {"", true, false},
        {R"(,"CelebrationOwed":true)", true, true},
        {R"(,"CelebrationOwed":false)", true, false},
        {R"(,"CelebrationOwed":null)", true, false},
        {R"(,"CelebrationOwed":1)", false, false},
        {R"(,"CelebrationOwed":"true")", false, false},
    };
    for (const auto& c : cases) {
        auto read = GameModelJson::Read(head + c.Member + "}");
        ASSERT_EQ(read.has_value(), c.Readable) << c.Member;
        if (read) {
            EXPECT_EQ(read->CelebrationOwed, c.Owed) << c.Member;
            // A member given as false or null is dropped when written again, so those texts come
            // back as the plain small game.
            EXPECT_EQ(GameModelJson::Write(*read), c.Owed ? owedText : std::string(SMALL_GAME_TEXT))
                << c.Member;
        }
    }
}

// An unknown or absent kind costs only its own entry: the entry becomes null and keeps its place,
// so four stacks in the text give four in the list and later positions do not shift. This differs
// from an entry of the wrong JSON type, such as a number, which makes the whole text unreadable.
TEST_F(GameModelJsonTest, RecordsOfUnknownKindsReadAsAbsent) {
    auto read = GameModelJson::Read(
        R"({"CardStacks":[{"$type":"Hexagon","Position":3},{"Position":1},null,{"$type":"BotStackModel"}],)"
        R"("PlayerMoves":[{"$type":"Teleport"},null,{"$type":"ToAceStackMoveModel","Destination":)"
        R"({"$type":"BotStackModel"},"Origin":{"$type":"Hexagon"}}]})");
    ASSERT_TRUE(read);
    ASSERT_EQ(read->CardStacks.size(), 4u);
    EXPECT_EQ(read->CardStacks[0], nullptr);
    EXPECT_EQ(read->CardStacks[1], nullptr);
    EXPECT_EQ(read->CardStacks[2], nullptr);
    EXPECT_NE(read->CardStacks[3], nullptr);
    ASSERT_EQ(read->PlayerMoves.size(), 3u);
    EXPECT_EQ(read->PlayerMoves[0], nullptr);
    EXPECT_EQ(read->PlayerMoves[1], nullptr);
    const auto* move = dynamic_cast<ToAceStackMoveModel*>(read->PlayerMoves[2].get());
    // The move itself is kept even though neither of its stacks could be used, so code that walks
    // the moves has to expect null stacks.
    ASSERT_NE(move, nullptr);
    EXPECT_EQ(move->Destination, nullptr); // a column record where a foundation belongs
    EXPECT_EQ(move->Origin, nullptr);
}

TEST_F(GameModelJsonTest, UnreadableTextsGiveNoRecordAndAWarning) {
    std::string valid = SMALL_GAME_TEXT;
    // Deep enough that a reader recursing once per bracket without a limit could run out of stack.
    std::string deep(100000, '[');
    std::string tooManyCards = R"({"Deck":{"CardModels":[)";
    // 53 cards, one more than a deck of 52 holds. The comma is left out before the first one only.
    for (int i = 0; i < 53; ++i) {
        tooManyCards += std::string(i ? "," : "") + R"({"Value":1,"Color":1})";
    }
    tooManyCards += "]}}";
    std::string tooManyStacks = R"({"CardStacks":[)";
    // Null entries are acceptable by themselves, as the test above shows, so only their number can
    // cause the refusal.
    for (int i = 0; i < 65; ++i) {
        tooManyStacks += std::string(i ? "," : "") + "null";
    }
    tooManyStacks += "]}";
    // An otherwise valid game with an unfamiliar member, which would be skipped if it were short.
    // The padding alone is MAX_TEXT_BYTES long, so the total exceeds the limit.
    std::string huge = valid.substr(0, valid.size() - 1) + R"(,"Padding":")" +
                       std::string(GameModelJson::MAX_TEXT_BYTES, 'x') + "\"}";

    struct Case {
        const char* name;
        std::string text;
    };
    // The cases "binary" and "NUL inside" pass their length of 4 explicitly. Without it the second
    // string would end at its NUL and become "{}", a different case altogether. 4294967296 is 2 to
    // the power of 32, which would turn into 0 if it were cut down to 32 bits.
    const Case cases[] = {
        {"empty", ""},
        {"blank", "   "},
        {"truncated", valid.substr(0, valid.size() / 2)},
        {"truncated by one", valid.substr(0, valid.size() - 1)},
        {"garbled", "{\"RuleSetType\":0,,]"},
        {"binary", std::string("\x01\xff\xfe{", 4)},
        {"invalid UTF-8 in a text", "{\"CardStacks\":[{\"$type\":\"\xc3\x28\"}]}"},
        {"NUL inside", std::string("{}\0{", 4)},
        {"not an object", "[1,2,3]"},
        {"null", "null"},
        {"trailing garbage", valid + "x"},
        {"mistyped level", R"({"HandicapLevel":"3"})"},
        {"fractional level", R"({"HandicapLevel":3.5})"},
        {"level beyond 32 bits", R"({"HandicapLevel":4294967296})"},
        {"stacks not a list", R"({"CardStacks":{}})"},
        {"stack not an object", R"({"CardStacks":[7]})"},
        {"kind not a text", R"({"CardStacks":[{"$type":3}]})"},
        {"card not an object", R"({"Deck":{"CardModels":[12]}})"},
        {"card value mistyped", R"({"Deck":{"CardModels":[{"Value":true,"Color":1}]}})"},
        {"deck not an object", R"({"Deck":[]})"},
        {"moves not a list", R"({"PlayerMoves":"none"})"},
        {"move not an object", R"({"PlayerMoves":[[]]})"},
        {"rule set mistyped", R"({"PlayerMoves":[{"$type":"DrawMoveModel","RuleSet":3}]})"},
        {"revealed card mistyped", R"({"PlayerMoves":[{"$type":"ToBotStackMoveModel","RevealedCard":[]}]})"},
        {"draw record mistyped", R"({"PlayerMoves":[{"$type":"DrawMoveModel","TurnedOver":1}]})"},
        {"draw count mistyped", R"({"PlayerMoves":[{"$type":"DrawMoveModel","DrawnCardsBefore":true}]})"},
        {"deeply nested", deep},
        {"nested within a member", R"({"Deck":)" + std::string(40, '[')},
        {"more cards than a deck", tooManyCards},
        {"more stack records than allowed", tooManyStacks},
        {"huge", huge},
    };
    for (const Case& c : cases) {
        // Without this the warnings of earlier cases would add up and the count of one below would
        // fail from the second case on.
        log.Clear();
        EXPECT_FALSE(GameModelJson::Read(c.text).has_value()) << c.name;
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "GameModelJson.Read - Unreadable saved game : "), 1)
            << c.name;
    }
}

TEST_F(GameModelJsonTest, ARealGameSurvivesTheRoundTrip) {
    // Seed 12345 fixes the deal, so a failure here repeats.
    Quorvel::Controller::Game game(RuleSetModel(), 12345, 3);
    GameModel model = game.ToModel();
    std::string text = GameModelJson::Write(model);
    auto read = GameModelJson::Read(text);
    ASSERT_TRUE(read);
    EXPECT_TRUE(read->Equals(model));
    EXPECT_EQ(GameModelJson::Write(*read), text);
    // The stored form has to stay on a single line even for a full deal.
    EXPECT_EQ(text.find('\n'), std::string::npos);
}
