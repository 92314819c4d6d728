#pragma once

#include <cstdint>
#include <optional>
#include <ostream>

namespace App {

// Prints the board dump of a new deal, one line each; seed nothing (or 0) deals a fresh seed.
class DealPrinter {
public:
    static void Print(std::ostream& out, std::optional<std::int32_t> seed, std::int32_t handicapLevel);
};

} // namespace App
