/*
 * Deals consecutive ranks of a single suit along the tail. A card's rank depends only on its index
 * and the settings, so a refresh gives it the same face while those stay unchanged.
 */
#include "animation/CardTrailModifierValueStraight.h"

#include "animation/CardTrail.h"
#include "animation/CardTrail3D.h"
#include "animation/TrailPosition.h"
#include "platform/Services.h"

namespace Quorvel::Animation {

namespace {
constexpr int RANK_COUNT = 13;
}

void CardTrailModifierValueStraight::Awake() {
    // Drawn once and stored, so that the cards share one suit. This has to happen before the first
    // card joins.
    if (Color == Model::CardColor::None) {
        Color = static_cast<Model::CardColor>(Platform::Services::Random().Range(0, 4));
    }
}

Model::CardValue CardTrailModifierValueStraight::ValueAt(std::size_t k) const {
    const int step = Descending ? RANK_COUNT - 1 : 1; // one down is twelve up, round the thirteen
    const int steps = static_cast<int>(k % RANK_COUNT);
    const int start = static_cast<int>(StartingValue);
    // Descending from number 2, card 3 gets (2 + 3 * 12) % 13 = 12, after 2, 1 and 0. The inner
    // remainders bring a negative start into 0 to 12, and reducing k first keeps the sum small.
    return static_cast<Model::CardValue>(((start % RANK_COUNT + RANK_COUNT) % RANK_COUNT + steps * step) %
                                         RANK_COUNT);
}

void CardTrailModifierValueStraight::OnCardInstantiated(CardInAnimation& cardInAnimation) {
    Animation::CardTrail* trail = CardTrail();
    std::size_t k = 0;
    if (!TrailPosition::Find(trail, cardInAnimation, k)) {
        return;
    }
    // Rank, side and suit are all set before Setup, which runs a second time after the trail's own
    // call.
    cardInAnimation.CardValue = ValueAt(k);
    cardInAnimation.ShowFront = true;
    cardInAnimation.CardColor = Color;
    cardInAnimation.Setup();
}

void CardTrailModifierValueStraight::OnCardInstantiated(Card3D& cardInAnimation) {
    Animation::CardTrail3D* trail = CardTrail3D();
    std::size_t k = 0;
    if (!TrailPosition::Find(trail, cardInAnimation, k)) {
        return;
    }
    cardInAnimation.ShowTwoBack = false;
    cardInAnimation.SetCardValue(Color, ValueAt(k));
}

void CardTrailModifierValueStraight::OnRefreshCardsSetup() {
    TrailPosition::ForEachCard(CardTrail(), [this](CardInAnimation& card) { OnCardInstantiated(card); });
}

} // namespace Quorvel::Animation
