#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "model/RuleSetModel.h"

namespace Quorvel::Controller {

class Game;

// Deals new games until the solver proves one winnable (after the handicap's easing), within
// `budgetMs` in all; each seed gets a short try, since a deal the solver cannot settle quickly
// would eat the whole budget. Without a proof in time the last deal tried is kept, and a line in
// the log says so. `nextSeed` gives the seeds to try; by default the first is a fresh seed (as a
// new game takes) and the others follow it. Each deal is made, and proved, under `rule`.
class WinnableDeal {
public:
    static constexpr std::int64_t BUDGET_MS = 300;
    static constexpr std::int64_t TRY_MS = 20;

    struct Result {
        std::unique_ptr<Game> Dealt;
        bool Proved = false;
        int Tries = 0;
    };

    static Result Deal(std::int32_t handicapLevel, std::int64_t budgetMs = BUDGET_MS,
                       const std::function<std::int32_t()>& nextSeed = {},
                       const Quorvel::Model::RuleSetModel& rule = {});
};

} // namespace Quorvel::Controller
