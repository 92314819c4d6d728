/*
 * Scales cards by their place in the tail, when they join and again on a refresh. Both paths go
 * through OnCardInstantiated, which finds the card's index in the trail and passes it to ScaleAt.
 */
#include "animation/CardTrailModifierScale.h"

#include <algorithm>

#include "animation/CardTrail.h"
#include "animation/CardTrail3D.h"
#include "animation/TrailPosition.h"
#include "engine/stage/Transform3D.h"

namespace Quorvel::Animation {

float CardTrailModifierScale::ScaleAt(std::size_t k, std::size_t n) const {
    // With EndScale 0.5 and five cards the scales are 1, 0.9, 0.8, 0.7 and 0.6; EndScale itself is
    // not reached, as k stays below n. An empty tail gives 1 and avoids dividing by zero.
    const float share = n > 0 ? static_cast<float>(k) / static_cast<float>(n) : 0.0f;
    return 1.0f + (EndScale - 1.0f) * std::min(1.0f, std::max(0.0f, share));
}

void CardTrailModifierScale::OnSetupCards(const std::vector<Engine::Ref<CardInAnimation>>&) {
    if (Animation::CardTrail* trail = CardTrail()) {
        trail->SetScaleModified(true);
    } else if (Animation::CardTrail3D* trail3D = CardTrail3D()) {
        trail3D->SetScaleModified(true);
    }
}

void CardTrailModifierScale::OnCardInstantiated(CardInAnimation& cardInAnimation) {
    Animation::CardTrail* trail = CardTrail();
    std::size_t k = 0;
    if (!TrailPosition::Find(trail, cardInAnimation, k)) {
        return;
    }
    // The count includes the joining card, so while the tail fills, card 1 gets 0.75 (1 of 2); a
    // refresh with five cards makes it 0.9.
    const float s = ScaleAt(k, trail->Cards().size());
    cardInAnimation.RT().SetLocalScale({s, s});
}

void CardTrailModifierScale::OnCardInstantiated(Card3D& cardInAnimation) {
    Animation::CardTrail3D* trail = CardTrail3D();
    std::size_t k = 0;
    if (!TrailPosition::Find(trail, cardInAnimation, k)) {
        return;
    }
    const float s = ScaleAt(k, trail->Cards().size());
    if (auto* place = cardInAnimation.Object().GetComponent<Engine::Transform3D>()) {
        place->SetLocalScale({s, s, s});
    }
}

void CardTrailModifierScale::OnRefreshCardsSetup() {
    TrailPosition::ForEachCard(CardTrail(), [this](CardInAnimation& card) { OnCardInstantiated(card); });
    TrailPosition::ForEachCard(CardTrail3D(), [this](Card3D& card) { OnCardInstantiated(card); });
}

} // namespace Quorvel::Animation
