/*
 * Gets front pictures from the shared face lookup, handing it the skin of the last setup as a
 * plain pointer, which is null until a skin is set.
 */
#include "animation/PooledAnimationCard.h"

#include "animation/AnimationCardFaces.h"

namespace Quorvel::Animation {

std::shared_ptr<const Engine::Picture> PooledAnimationCard::GetFrontSprite(Model::CardColor color,
                                                                           Model::CardValue value) const {
    return AnimationCardFaces::Front(cardData.get(), color, value);
}

std::shared_ptr<const Engine::Picture> PooledAnimationCard::GetRandomFrontSprite() const {
    return AnimationCardFaces::RandomFront(cardData.get());
}

} // namespace Quorvel::Animation
