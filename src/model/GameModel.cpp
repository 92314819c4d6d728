/*
 * Compares two saved games record by record, cheap members and list lengths first, then stacks,
 * moves and deck; PlayMilliseconds takes no part.
 */
#include "model/GameModel.h"

#include "model/ToAceStackMoveModel.h"

namespace Quorvel::Model {

bool GameModel::Equals(const GameModel& gameModel) const {
    if (RuleSetType != gameModel.RuleSetType || HandicapLevel != gameModel.HandicapLevel ||
        CelebrationOwed != gameModel.CelebrationOwed || CardStacks.size() != gameModel.CardStacks.size() ||
        PlayerMoves.size() != gameModel.PlayerMoves.size()) {
        return false;
    }
    // The lengths are known to match here, so one index serves both lists.
    for (std::size_t i = 0; i < CardStacks.size(); ++i) {
        if (!SameStack(CardStacks[i].get(), gameModel.CardStacks[i].get())) {
            return false;
        }
    }
    for (std::size_t i = 0; i < PlayerMoves.size(); ++i) {
        const PlayerMoveModel* mine = PlayerMoves[i].get();
        const PlayerMoveModel* theirs = gameModel.PlayerMoves[i].get();
        // A null move equals only another null move; testing it first keeps Equals from being
        // called through a null pointer.
        if (mine == nullptr ? theirs != nullptr : !mine->Equals(theirs)) {
            return false;
        }
    }
    if (Deck.has_value() != gameModel.Deck.has_value()) {
        return false;
    }
    return !Deck || Deck->Equals(*gameModel.Deck);
}

} // namespace Quorvel::Model
