/*
 * Checks the ways to reach a card front: by suit and value, by field name and by field index.
 * NumberedFronts gives the fields separate pictures, so comparing pointers is enough to tell which
 * field a lookup reached. The tests pin the order of the fields, the match between names and
 * indices, and the null answer for a card or name that has no field.
 */
#include "data/CardFrontsData.h"

#include <gtest/gtest.h>

#include <set>

using Quorvel::Data::CardFrontsData;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;

namespace {

// CardColor::None is left out because it has no fronts: GetFront answers null for it.
constexpr CardColor SUITS[] = {CardColor::Club, CardColor::Spades, CardColor::Heart, CardColor::Diamond};

// Every field holds its own picture, one pixel wide per place in field order.
CardFrontsData NumberedFronts() {
    CardFrontsData fronts;
    for (std::size_t i = 0; i < CardFrontsData::FIELD_COUNT; ++i) {
        *fronts.Field(i) = std::make_shared<const Engine::Picture>(static_cast<int>(i) + 1, 1);
    }
    return fronts;
}

} // namespace

TEST(CardFrontsData, EveryCardMapsToItsOwnField) {
    const CardFrontsData fronts = NumberedFronts();
    std::set<const Engine::Picture*> seen;
    for (CardColor color : SUITS) {
        // Counts from 0 up to Ace, so Ace must stay the highest value: 4 suits times 13 values
        // give the 52 expected below.
        for (int v = 0; v <= static_cast<int>(CardValue::Ace); ++v) {
            const auto front = fronts.GetFront(color, static_cast<CardValue>(v));
            // A null must stop the test here, or it would enter the set as one more distinct
            // pointer.
            ASSERT_NE(front, nullptr);
            seen.insert(front.get());
        }
    }
    EXPECT_EQ(seen.size(), 52u);
}

TEST(CardFrontsData, LookupReachesTheNamedFields) {
    CardFrontsData fronts = NumberedFronts();
    struct Case {
        CardColor Color;
        CardValue Value;
        // A reference into fronts, which therefore has to outlive the cases. The checks below
        // compare pointers, not pixels.
        const std::shared_ptr<const Engine::Picture>& Field;
        const char* Name;
    };
    const Case cases[] = {
        {CardColor::Club, CardValue::Ace, fronts.Club_1, "Club_1"},
        {CardColor::Club, CardValue::Two, fronts.Club_2, "Club_2"},
        {CardColor::Heart, CardValue::Ten, fronts.Heart_10, "Heart_10"},
        {CardColor::Heart, CardValue::Ace, fronts.Heart_1, "Heart_1"},
        {CardColor::Heart, CardValue::King, fronts.Heart_King, "Heart_King"},
        {CardColor::Spades, CardValue::Queen, fronts.Spades_Queen, "Spades_Queen"},
        {CardColor::Spades, CardValue::King, fronts.Spades_King, "Spades_King"},
        {CardColor::Diamond, CardValue::King, fronts.Diamond_King, "Diamond_King"},
        {CardColor::Diamond, CardValue::Jack, fronts.Diamond_Jack, "Diamond_Jack"},
        {CardColor::Diamond, CardValue::Nine, fronts.Diamond_9, "Diamond_9"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        EXPECT_EQ(fronts.GetFront(c.Color, c.Value), c.Field);
        EXPECT_EQ(fronts.GetFront(c.Name), c.Field);
        const auto index = CardFrontsData::FieldIndex(c.Color, c.Value);
        ASSERT_TRUE(index.has_value());
        EXPECT_EQ(CardFrontsData::FieldNames()[*index], c.Name);
    }
}

// Field order differs from value order: the Ace has the highest CardValue but the first place in
// its suit's block of 13. The Ace of clubs stands at 2 * 13 + 0 = 26, the King of spades at 3 * 13
// + 12 = 51.
TEST(CardFrontsData, FieldsStandInSuitBlocksWithTheAceFirst) {
    const auto& names = CardFrontsData::FieldNames();
    EXPECT_EQ(names[0], "Heart_1");
    EXPECT_EQ(names[12], "Heart_King");
    EXPECT_EQ(names[13], "Diamond_1");
    EXPECT_EQ(names[26], "Club_1");
    EXPECT_EQ(names[39], "Spades_1");
    EXPECT_EQ(names[51], "Spades_King");
    EXPECT_EQ(std::set<std::string_view>(names.begin(), names.end()).size(), 52u);
}

TEST(CardFrontsData, NothingOutsideTheTables) {
    const CardFrontsData fronts = NumberedFronts();
    EXPECT_EQ(fronts.GetFront(CardColor::None, CardValue::Ace), nullptr);
    EXPECT_EQ(fronts.GetFront(static_cast<CardColor>(7), CardValue::Two), nullptr);
    EXPECT_EQ(fronts.GetFront(static_cast<CardColor>(-1), CardValue::Two), nullptr);
    // Ace is 12, so 13 is the first value past the end; unchecked, it could land in another suit's
    // block.
    EXPECT_EQ(fronts.GetFront(CardColor::Heart, static_cast<CardValue>(13)), nullptr);
    EXPECT_EQ(fronts.GetFront(CardColor::Heart, static_cast<CardValue>(-1)), nullptr);
    EXPECT_EQ(fronts.GetFront("Heart_0"), nullptr);
    EXPECT_EQ(fronts.GetFront("CardBack"), nullptr);
    EXPECT_EQ(fronts.GetFront(""), nullptr);
    // Valid indices run from 0 to 51. Past them the pointer to the field is itself null, so it has
    // to be tested before it is read through.
    EXPECT_EQ(fronts.Field(52), nullptr);
    // An empty field gives no picture either.
    EXPECT_EQ(CardFrontsData().GetFront(CardColor::Heart, CardValue::Ace), nullptr);
}
