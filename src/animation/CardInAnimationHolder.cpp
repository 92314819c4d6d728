/*
 * Sets up the listed cards again, or empties the trails found under this object. The card lists
 * may hold empty references, which are skipped; the trails are searched for anew on each clear.
 */
#include "animation/CardInAnimationHolder.h"

#include "animation/ICardTrail.h"

namespace Quorvel::Animation {

void CardInAnimationHolder::RefreshCardsSetup() {
    for (const Engine::Ref<CardInAnimation>& card : Cards) {
        if (card) {
            card->Setup();
        }
    }
    for (const Engine::Ref<Card3D>& card : Cards3D) {
        if (card) {
            card->Setup();
        }
    }
}

void CardInAnimationHolder::ClearCards() {
    trails.clear();
    Object().GetComponentsInChildren<ICardTrail>(trails, true);
    // A trail that empties itself may take others with it: find each again by handle.
    std::vector<Engine::Ref<Engine::Component>> found;
    found.reserve(trails.size());
    for (ICardTrail* trail : trails) {
        found.emplace_back(dynamic_cast<Engine::Component*>(trail));
    }
    // Trails of flat cards are emptied in the first pass, those of 3D cards in the second.
    for (bool threeD : {false, true}) {
        for (const Engine::Ref<Engine::Component>& ref : found) {
            auto* trail = dynamic_cast<ICardTrail*>(ref.Get());
            if (trail != nullptr && trail->HoldsCards3D() == threeD) {
                trail->CleanCards();
            }
        }
    }
    // Cleaning may have destroyed some trails, so no raw pointers are kept.
    trails.clear();
}

} // namespace Quorvel::Animation
