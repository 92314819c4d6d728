/*
 * Turns suit and rank numbers into names by table lookup, falling back to the decimal number for
 * values outside the tables.
 */
#include "model/CardModel.h"

#include <array>

namespace Quorvel::Model {

std::string ToString(CardColor color) {
    // Entries stand in enumerator order because the number is the index: Heart is 2 and picks the
    // third entry.
    static constexpr std::array<const char*, 5> NAMES = {"Club", "Spades", "Heart", "Diamond", "None"};
    auto index = static_cast<std::int32_t>(color);
    if (index < 0 || index >= static_cast<std::int32_t>(NAMES.size())) {
        return std::to_string(index);
    }
    return NAMES[static_cast<std::size_t>(index)];
}

std::string ToString(CardValue value) {
    static constexpr std::array<const char*, 13> NAMES = {"Two",   "Three", "Four", "Five", "Six",
                                                          "Seven", "Eight", "Nine", "Ten",  "Jack",
                                                          "Queen", "King",  "Ace"};
    auto index = static_cast<std::int32_t>(value);
    // Index 12 gives "Ace"; 13 is caught here and comes out as "13".
    if (index < 0 || index >= static_cast<std::int32_t>(NAMES.size())) {
        return std::to_string(index);
    }
    return NAMES[static_cast<std::size_t>(index)];
}

} // namespace Quorvel::Model
