#pragma once

#include <vector>

#include "animation/Card3D.h"
#include "animation/CardInAnimation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Quorvel::Animation {

class ICardTrail;

// Sits on a win animation's root: lists the cards placed by hand in the template and gives the
// cards of its trails back to their pools before the animation is removed.
class CardInAnimationHolder final : public Engine::Behaviour {
public:
    // Set on the template.
    std::vector<Engine::Ref<CardInAnimation>> Cards;
    std::vector<Engine::Ref<Card3D>> Cards3D;

    // Setup of every listed card that still exists: flat ones, then 3D ones.
    void RefreshCardsSetup();
    // Every card trail on this object or below it (hidden ones too) empties itself into its pool:
    // flat trails first, then 3D trails.
    void ClearCards();

private:
    std::vector<ICardTrail*> trails;
};

} // namespace Quorvel::Animation
