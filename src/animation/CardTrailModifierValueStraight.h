#pragma once

#include "animation/CardTrailModifier.h"
#include "model/CardModel.h"

namespace Quorvel::Animation {

// Gives the cards of a trail a run of ranks in one suit: card k shows StartingValue stepped k
// ranks down (Descending) or up, wrapping between the Two and the Ace. A Color of None is drawn
// once, when the modifier is created. Cards given back show their back again.
class CardTrailModifierValueStraight final : public CardTrailModifier {
public:
    Model::CardValue StartingValue = Model::CardValue::Two;
    Model::CardColor Color = Model::CardColor::None;
    // If Checked, Next card value will be lower. If Unchecked, it will be greater.
    bool Descending = true;

    void OnSetupCards(const std::vector<Engine::Ref<CardInAnimation>>&) override {}
    void OnCardInstantiated(CardInAnimation& cardInAnimation) override;
    void OnCardCleared(CardInAnimation& cardInAnimation) override { cardInAnimation.ShowFront = false; }
    void OnTrailPositionAdded(Engine::Vector3) override {}
    void OnCardPositionSet(CardInAnimation&) override {}
    void OnRefreshCardsSetup() override;
    void OnSetupCards(const std::vector<Engine::Ref<Card3D>>&) override {}
    void OnCardInstantiated(Card3D& cardInAnimation) override;
    void OnCardCleared(Card3D&) override {}
    void OnCardPositionSet(Card3D&) override {}

    // The rank of card k.
    Model::CardValue ValueAt(std::size_t k) const;

protected:
    // Fixes a random suit for the modifier's life when none is set.
    void Awake() override;
};

} // namespace Quorvel::Animation
