/*
 * Eases a deal by exchanging two tableau cards. ApplyHandicap first looks for an exposed middling
 * card, then for a buried useful one, trying three criteria in turn. The two searches leave their
 * finds in the public stack and position fields, which the swap then reads. Each card finally
 * takes the facing of the place it moved to.
 */
#include "controller/Handicap.h"

#include <algorithm>

#include "controller/Game.h"
#include "platform/Log.h"

namespace Quorvel::Controller {

using Quorvel::Model::CardValue;

namespace {

bool matches(const std::vector<CardValue>& criteria, const Card* card) {
    return std::find(criteria.begin(), criteria.end(), card->CardValue()) != criteria.end();
}

// Flips only on a difference, so a card already facing the right way keeps its WasFlip; one turned
// here has it cleared, so the swap does not leave it marked as flipped.
void takeFace(Card* card, bool faceDown) {
    if (card->IsFaceDown() != faceDown) {
        card->Flip();
        card->WasFlip = false;
    }
}

} // namespace

Handicap::Handicap(Game& game) : game(&game) {}

bool Handicap::FindDestinationCandidate(const std::vector<CardValue>& valuesCriteria, int depth) {
    const auto& columns = game->BotStacks();
    for (auto column = columns.rbegin(); column != columns.rend(); ++column) {
        const auto& cards = (*column)->Cards();
        // Clamping a negative depth to 0 before the cast matters: converted to an unsigned size it
        // would become huge and the whole column would be searched.
        auto looked = std::min<std::size_t>(cards.size(), static_cast<std::size_t>(std::max(depth, 0)));
        for (std::size_t k = 0; k < looked; ++k) {
            // Counts down from the exposed end: with 5 cards and depth 2, indexes 4 and 3 are
            // looked at.
            std::size_t index = cards.size() - 1 - k;
            if (matches(valuesCriteria, cards[index])) {
                DestinationBotStack = *column;
                DestinationPosition = static_cast<std::int32_t>(index);
                Platform::Log::Info(
                    "Handicap.FindDestinationCandidate - Candidate found - BotStackPosition : " +
                    std::to_string((*column)->Position) + ", DestinationPosition : " + std::to_string(index));
                return true;
            }
        }
    }
    return false;
}

bool Handicap::FindOriginCandidate(const std::vector<CardValue>& valuesCriteria, int depth) {
    const auto& columns = game->BotStacks();
    // The last column is never an origin.
    for (std::size_t c = columns.size() < 2 ? 0 : columns.size() - 1; c-- > 0;) {
        const auto& cards = columns[c]->Cards();
        // Index 0 is the deepest card. The second bound leaves out the exposed card: a column of 3
        // searched to depth 3 offers indexes 0 and 1.
        for (std::size_t index = 0; static_cast<std::int64_t>(index) < depth && index + 1 < cards.size();
             ++index) {
            const Card* card = cards[index];
            if (!card->IsFaceDown() || !matches(valuesCriteria, card)) {
                continue;
            }
            OriginBotStack = columns[c];
            OriginPosition = static_cast<std::int32_t>(index);
            Platform::Log::Info("Handicap.FindOriginCandidate - Candidate found - BotStackPosition : " +
                                std::to_string(columns[c]->Position) +
                                ", OriginPosition : " + std::to_string(index));
            return true;
        }
    }
    return false;
}

bool Handicap::ApplyHandicap() {
    static const std::vector<CardValue> MIDDLING = {CardValue::Six, CardValue::Seven, CardValue::Eight,
                                                    CardValue::Nine};
    static const std::vector<CardValue> ACES = {CardValue::Ace};
    static const std::vector<CardValue> ACE_KING_TWO = {CardValue::Ace, CardValue::King, CardValue::Two};
    static const std::vector<CardValue> ACE_TO_THREE = {CardValue::Ace, CardValue::King, CardValue::Two,
                                                        CardValue::Queen, CardValue::Three};

    // The order of the calls sets the preference, and a later search runs only when the earlier
    // ones fail. Within one search the values rank equally, so the first matching place wins. A
    // failed origin search still leaves the destination fields filled; Applied() tells whether a
    // swap took place.
    if (!FindDestinationCandidate(MIDDLING, 1) ||
        !(FindOriginCandidate(ACES, 3) || FindOriginCandidate(ACE_KING_TWO, 1) ||
          FindOriginCandidate(ACE_TO_THREE, 2))) {
        Platform::Log::Info("Handicap.ApplyHandicap - Handicap NOT applied :(");
        return false;
    }

    auto originIndex = static_cast<std::size_t>(OriginPosition);
    auto destinationIndex = static_cast<std::size_t>(DestinationPosition);
    // Cards and facings are read before the swap, because afterwards the same indexes hold the
    // other card.
    Card* origin = OriginBotStack->Cards()[originIndex];
    Card* destination = DestinationBotStack->Cards()[destinationIndex];
    bool originFaceDown = origin->IsFaceDown();
    bool destinationFaceDown = destination->IsFaceDown();
    CardStack::SwapCards(*DestinationBotStack, destinationIndex, *OriginBotStack, originIndex);
    // The facings cross over: a face-down Ace at index 0 exchanged with a face-up Seven at index 4
    // leaves the Seven face down at 0 and the Ace face up at 4.
    takeFace(destination, originFaceDown);
    takeFace(origin, destinationFaceDown);

    applied = true;
    Platform::Log::Info("Handicap.ApplyHandicap - Handicap applied :)");
    return true;
}

} // namespace Quorvel::Controller
