/*
 * Finds the front picture of a card, either by suit and rank or by field name. Two parallel
 * tables, one of member pointers and one of names, give every picture field a common index.
 * FieldIndex turns a card or a name into that index, Field turns the index into the field itself,
 * and GetFront joins the two steps. Unknown cards, names and indexes give an empty result instead
 * of an error.
 */
#include "data/CardFrontsData.h"

namespace Quorvel::Data {

namespace {

using Member = CardFrontsData::PicturePtr CardFrontsData::*;

// Member pointers let separately named fields be reached by number. The order is Heart, Diamond,
// Club, Spades, each from 1 to King, and FieldIndex calculates positions from it, so moving an
// entry would show the wrong picture without any compile error.
constexpr std::array<Member, CardFrontsData::FIELD_COUNT> MEMBERS = {
    &CardFrontsData::Heart_1,       &CardFrontsData::Heart_2,      &CardFrontsData::Heart_3,
    &CardFrontsData::Heart_4,       &CardFrontsData::Heart_5,      &CardFrontsData::Heart_6,
    &CardFrontsData::Heart_7,       &CardFrontsData::Heart_8,      &CardFrontsData::Heart_9,
    &CardFrontsData::Heart_10,      &CardFrontsData::Heart_Jack,   &CardFrontsData::Heart_Queen,
    &CardFrontsData::Heart_King,    &CardFrontsData::Diamond_1,    &CardFrontsData::Diamond_2,
    &CardFrontsData::Diamond_3,     &CardFrontsData::Diamond_4,    &CardFrontsData::Diamond_5,
    &CardFrontsData::Diamond_6,     &CardFrontsData::Diamond_7,    &CardFrontsData::Diamond_8,
    &CardFrontsData::Diamond_9,     &CardFrontsData::Diamond_10,   &CardFrontsData::Diamond_Jack,
    &CardFrontsData::Diamond_Queen, &CardFrontsData::Diamond_King, &CardFrontsData::Club_1,
    &CardFrontsData::Club_2,        &CardFrontsData::Club_3,       &CardFrontsData::Club_4,
    &CardFrontsData::Club_5,        &CardFrontsData::Club_6,       &CardFrontsData::Club_7,
    &CardFrontsData::Club_8,        &CardFrontsData::Club_9,       &CardFrontsData::Club_10,
    &CardFrontsData::Club_Jack,     &CardFrontsData::Club_Queen,   &CardFrontsData::Club_King,
    &CardFrontsData::Spades_1,      &CardFrontsData::Spades_2,     &CardFrontsData::Spades_3,
    &CardFrontsData::Spades_4,      &CardFrontsData::Spades_5,     &CardFrontsData::Spades_6,
    &CardFrontsData::Spades_7,      &CardFrontsData::Spades_8,     &CardFrontsData::Spades_9,
    &CardFrontsData::Spades_10,     &CardFrontsData::Spades_Jack,  &CardFrontsData::Spades_Queen,
    &CardFrontsData::Spades_King};

// Entry i must name the field at entry i of MEMBERS. Too many entries fail to compile, but a
// missing one would silently leave an empty name at the end.
constexpr std::array<std::string_view, CardFrontsData::FIELD_COUNT> NAMES = {
    "Heart_1",     "Heart_2",      "Heart_3",      "Heart_4",       "Heart_5",      "Heart_6",    "Heart_7",
    "Heart_8",     "Heart_9",      "Heart_10",     "Heart_Jack",    "Heart_Queen",  "Heart_King", "Diamond_1",
    "Diamond_2",   "Diamond_3",    "Diamond_4",    "Diamond_5",     "Diamond_6",    "Diamond_7",  "Diamond_8",
    "Diamond_9",   "Diamond_10",   "Diamond_Jack", "Diamond_Queen", "Diamond_King", "Club_1",     "Club_2",
    "Club_3",      "Club_4",       "Club_5",       "Club_6",        "Club_7",       "Club_8",     "Club_9",
    "Club_10",     "Club_Jack",    "Club_Queen",   "Club_King",     "Spades_1",     "Spades_2",   "Spades_3",
    "Spades_4",    "Spades_5",     "Spades_6",     "Spades_7",      "Spades_8",     "Spades_9",   "Spades_10",
    "Spades_Jack", "Spades_Queen", "Spades_King"};

constexpr std::size_t RANKS = 13;

// Block of 13 fields for a suit; the field order of suits differs from the enumeration's.
std::optional<std::size_t> SuitBlock(Model::CardColor color) {
    // Spelled out case by case so that the result does not depend on how the enumeration is
    // numbered. A colour that is no suit has no block.
    switch (color) {
    case Model::CardColor::Heart:
        return 0;
    case Model::CardColor::Diamond:
        return 1;
    case Model::CardColor::Club:
        return 2;
    case Model::CardColor::Spades:
        return 3;
    default:
        return std::nullopt;
    }
}

// Place within a block: the Ace comes first, as 1, though it is the highest value.
std::optional<std::size_t> RankPlace(Model::CardValue value) {
    const auto v = static_cast<std::int32_t>(value);
    if (value == Model::CardValue::Ace) {
        return 0;
    }
    if (v >= static_cast<std::int32_t>(Model::CardValue::Two) &&
        v <= static_cast<std::int32_t>(Model::CardValue::King)) {
        // The added one keeps place 0 free for the Ace: a Two numbered 0 goes to place 1, and a
        // King numbered 11 to place 12.
        return static_cast<std::size_t>(v) + 1;
    }
    return std::nullopt;
}

} // namespace

const std::array<std::string_view, CardFrontsData::FIELD_COUNT>& CardFrontsData::FieldNames() {
    return NAMES;
}

std::optional<std::size_t> CardFrontsData::FieldIndex(Model::CardColor color, Model::CardValue value) {
    const auto block = SuitBlock(color);
    const auto place = RankPlace(value);
    // Both parts must be known; half an index would point at some other card.
    if (!block || !place) {
        return std::nullopt;
    }
    // The Queen of Club is 2 * 13 + 11 = 37, the position of Club_Queen in both tables.
    return *block * RANKS + *place;
}

std::optional<std::size_t> CardFrontsData::FieldIndex(std::string_view fieldName) {
    for (std::size_t i = 0; i < NAMES.size(); ++i) {
        // The match is exact, including case: "Heart_1" is found at 0, "heart_1" is not found.
        if (NAMES[i] == fieldName) {
            return i;
        }
    }
    return std::nullopt;
}

CardFrontsData::PicturePtr* CardFrontsData::Field(std::size_t index) {
    // The pointer leads into this object, so a caller can replace the picture through it, and it
    // is valid only as long as the object lives. A null return means a bad index, while a field
    // not yet filled gives a pointer to an empty picture.
    return index < FIELD_COUNT ? &(this->*MEMBERS[index]) : nullptr;
}

const CardFrontsData::PicturePtr* CardFrontsData::Field(std::size_t index) const {
    return index < FIELD_COUNT ? &(this->*MEMBERS[index]) : nullptr;
}

CardFrontsData::PicturePtr CardFrontsData::GetFront(Model::CardColor color, Model::CardValue value) const {
    const auto index = FieldIndex(color, value);
    // An index from FieldIndex lies within the tables, so Field does not return null here. An
    // empty result can mean an unknown card or a picture that was not set.
    return index ? *Field(*index) : nullptr;
}

CardFrontsData::PicturePtr CardFrontsData::GetFront(std::string_view fieldName) const {
    const auto index = FieldIndex(fieldName);
    // As with the lookup by card, an unknown name and an unset picture look the same to the
    // caller.
    return index ? *Field(*index) : nullptr;
}

} // namespace Quorvel::Data
