#pragma once

#include <vector>

#include "animation/Card3D.h"
#include "animation/CardInAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace Quorvel::Animation {

class CardTrail;
class CardTrail3D;

// Sits beside a card trail, is listed in its TrailModifiers and is told of the trail's events, in
// the order below; a kind may take over the cards' rotation or scale, or give them faces. The flat
// trail calls the CardInAnimation forms, the 3D trail the Card3D forms; both call
// OnTrailPositionAdded and OnRefreshCardsSetup.
class CardTrailModifier : public Engine::Behaviour {
public:
    // Flat trail: once at start, with the tail.
    virtual void OnSetupCards(const std::vector<Engine::Ref<CardInAnimation>>& instantiatedCards) = 0;
    // Flat trail: after a card joins the tail (it is its last card then).
    virtual void OnCardInstantiated(CardInAnimation& cardInAnimation) = 0;
    // Flat trail: before a card is given back to its pool.
    virtual void OnCardCleared(CardInAnimation& cardInAnimation) = 0;
    // Both trails: after each recording (flat: the head's world position; 3D: its local position).
    virtual void OnTrailPositionAdded(Engine::Vector3 pos) = 0;
    // Flat trail: after a card has been placed.
    virtual void OnCardPositionSet(CardInAnimation& card) = 0;
    // Both trails: at the end of their RefreshCardsSetup.
    virtual void OnRefreshCardsSetup() = 0;
    // 3D trail: once at start, with the tail.
    virtual void OnSetupCards(const std::vector<Engine::Ref<Card3D>>& instantiatedCards) = 0;
    // 3D trail: after a card joins the tail.
    virtual void OnCardInstantiated(Card3D& cardInAnimation) = 0;
    // 3D trail: before a card is given back to its pool.
    virtual void OnCardCleared(Card3D& cardInAnimation) = 0;
    // 3D trail: after a card has been placed.
    virtual void OnCardPositionSet(Card3D& card) = 0;

protected:
    // The trail of that kind on this modifier's object, looked up on first use (again while there
    // is none), or nullptr.
    Animation::CardTrail* CardTrail();
    Animation::CardTrail3D* CardTrail3D();

private:
    Engine::Ref<Animation::CardTrail> ct;
    Engine::Ref<Animation::CardTrail3D> ct3D;
};

} // namespace Quorvel::Animation
