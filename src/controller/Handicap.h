#pragma once

#include <cstdint>
#include <vector>

#include "model/CardModel.h"

namespace Quorvel::Controller {

class BotStack;
class Game;

// One easing swap of a fresh deal: a useful card buried face down (aces first) comes up in place
// of an exposed six to nine, which goes down into the buried place.
class Handicap {
public:
    explicit Handicap(Game& game);

    Controller::BotStack* OriginBotStack = nullptr;
    std::int32_t OriginPosition = 0;
    Controller::BotStack* DestinationBotStack = nullptr;
    std::int32_t DestinationPosition = 0;
    bool Applied() const { return applied; }

    // Finds a destination and an origin and swaps the two cards; false when no pair exists.
    bool ApplyHandicap();

private:
    // An exposed card with one of the values, columns searched from the last to the first, at most
    // `depth` cards from the top of each.
    bool FindDestinationCandidate(const std::vector<Quorvel::Model::CardValue>& valuesCriteria, int depth);
    // A face-down card with one of the values among the `depth` deepest of columns 6 down to 1,
    // never a column's exposed card.
    bool FindOriginCandidate(const std::vector<Quorvel::Model::CardValue>& valuesCriteria, int depth);

    Game* game;
    bool applied = false;
};

} // namespace Quorvel::Controller
