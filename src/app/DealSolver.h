#pragma once

#include <cstdint>
#include <ostream>

namespace App {

// Solves the deal that --deal prints and writes one line: "winnable N moves: M1 M2 ...",
// "not winnable (K positions)" or "unknown after K positions".
class DealSolver {
public:
    static constexpr std::int64_t DEFAULT_BUDGET_MS = 10000;

    static void Print(std::ostream& out, std::int32_t seed, std::int32_t handicapLevel,
                      std::int64_t budgetMs);
};

} // namespace App
