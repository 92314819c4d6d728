#pragma once

#include "animation/CardTrailModifier.h"

namespace Quorvel::Animation {

// Shrinks (or grows) the cards along the tail: card k of n gets the scale
// 1 + (EndScale - 1) * k / n. A card that joins is scaled with the tail's length at that moment;
// a refresh rescales every card with the final length. On a flat trail the trail stops scaling its
// cards; on a 3D trail the trail's own scaling takes over at the first placing.
class CardTrailModifierScale final : public CardTrailModifier {
public:
    // The scale the tail tends to at its end, 0 to 1.
    float EndScale = 0.5f;

    void OnSetupCards(const std::vector<Engine::Ref<CardInAnimation>>& instantiatedCards) override;
    void OnCardInstantiated(CardInAnimation& cardInAnimation) override;
    void OnCardCleared(CardInAnimation&) override {}
    void OnTrailPositionAdded(Engine::Vector3) override {}
    void OnCardPositionSet(CardInAnimation&) override {}
    void OnRefreshCardsSetup() override;
    void OnSetupCards(const std::vector<Engine::Ref<Card3D>>&) override {}
    void OnCardInstantiated(Card3D& cardInAnimation) override;
    void OnCardCleared(Card3D&) override {}
    void OnCardPositionSet(Card3D&) override {}

    // The scale of card k in a tail of n.
    float ScaleAt(std::size_t k, std::size_t n) const;
};

} // namespace Quorvel::Animation
