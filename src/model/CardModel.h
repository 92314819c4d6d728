#pragma once

#include <cstdint>
#include <string>

namespace Quorvel::Model {

// Suit. The numbers are stored in saved games and used in comparisons (black is below 2).
enum class CardColor : std::int32_t { Club = 0, Spades = 1, Heart = 2, Diamond = 3, None = 4 };

// Rank. The Ace carries the highest number but ranks directly below the Two in play; order of play
// is never decided by comparing these numbers.
enum class CardValue : std::int32_t {
    Two = 0,
    Three = 1,
    Four = 2,
    Five = 3,
    Six = 4,
    Seven = 5,
    Eight = 6,
    Nine = 7,
    Ten = 8,
    Jack = 9,
    Queen = 10,
    King = 11,
    Ace = 12
};

// Enumeration names as they appear in log lines and dumps. A value outside the enumeration (read
// from a damaged saved game) gives its number.
std::string ToString(CardColor color);
std::string ToString(CardValue value);

// The identity of a card; two records with the same rank and suit are the same card.
struct CardModel {
    CardValue Value;
    CardColor Color;

    CardModel(CardValue value, CardColor color) : Value(value), Color(color) {}

    bool Equals(const CardModel& other) const { return Value == other.Value && Color == other.Color; }
    bool operator==(const CardModel& other) const = default;
};

} // namespace Quorvel::Model
