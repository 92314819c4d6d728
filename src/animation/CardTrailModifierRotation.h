#pragma once

#include "animation/CardTrailModifier.h"

namespace Quorvel::Animation {

// Spins the cards of a flat trail: the trail stops turning them (its rotation flag is set at
// start) and each placing adds RotationSpeedZ degrees. On a 3D trail the flag stays clear (the 3D
// trail's start call does nothing), so the trail turns its cards from the recorded poses and each
// placing adds a fixed tilt, in the card's own frame, on top.
class CardTrailModifierRotation final : public CardTrailModifier {
public:
    // Degrees per placing, -10 to 10; y and x count for 3D cards only.
    float RotationSpeedZ = 1.0f;
    float RotationSpeedY = 0.0f;
    float RotationSpeedX = 0.0f;

    void OnSetupCards(const std::vector<Engine::Ref<CardInAnimation>>& instantiatedCards) override;
    void OnCardInstantiated(CardInAnimation&) override {}
    void OnCardCleared(CardInAnimation&) override {}
    void OnTrailPositionAdded(Engine::Vector3) override {}
    void OnCardPositionSet(CardInAnimation& card) override;
    void OnRefreshCardsSetup() override {}
    void OnSetupCards(const std::vector<Engine::Ref<Card3D>>&) override {}
    void OnCardInstantiated(Card3D&) override {}
    void OnCardCleared(Card3D&) override {}
    void OnCardPositionSet(Card3D& card) override;
};

} // namespace Quorvel::Animation
