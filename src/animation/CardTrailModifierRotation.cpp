/*
 * Turns cards a little at each placing, on top of the rotation they have at that moment.
 */
#include "animation/CardTrailModifierRotation.h"

#include "animation/CardTrail.h"
#include "animation/CardTrail3D.h"
#include "engine/stage/Transform3D.h"

namespace Quorvel::Animation {

void CardTrailModifierRotation::OnSetupCards(const std::vector<Engine::Ref<CardInAnimation>>&) {
    if (Animation::CardTrail* trail = CardTrail()) {
        // With the flag set the trail no longer writes rotations, so the turns add up: at 1 degree
        // per placing, 60 placings make 60 degrees.
        trail->SetRotationModified(true);
    } else if (Animation::CardTrail3D* trail3D = CardTrail3D()) {
        trail3D->SetRotationModified(true);
    }
}

void CardTrailModifierRotation::OnCardPositionSet(CardInAnimation& card) {
    card.RT().Rotate(RotationSpeedZ);
}

void CardTrailModifierRotation::OnCardPositionSet(Card3D& card) {
    if (auto* place = card.Object().GetComponent<Engine::Transform3D>()) {
        place->Rotate({RotationSpeedX, RotationSpeedY, RotationSpeedZ});
    }
}

} // namespace Quorvel::Animation
