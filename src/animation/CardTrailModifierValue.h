#pragma once

#include <vector>

#include "animation/CardTrailModifier.h"
#include "model/CardModel.h"

namespace Quorvel::Animation {

// Gives the cards of a trail their faces from two lists: card k shows rank Values[k] of suit
// Colors[k]. Past the end of a list, a random rank or suit, or the list's last entry; a suit of
// None in the list is drawn at random. Cards given back show their back again.
class CardTrailModifierValue final : public CardTrailModifier {
public:
    std::vector<Model::CardValue> Values;
    std::vector<Model::CardColor> Colors;
    // If Checked, will use random Value or Color for cards that are not defined. If Unchecked, will
    // use the last list values.
    bool UseRandomIfNotFound = true;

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

    // The face of card k (the rank is drawn before the suit).
    Model::CardModel FaceAt(std::size_t k) const;
};

} // namespace Quorvel::Animation
