#pragma once

#include <vector>

#include "animation/CardInAnimation.h"
#include "animation/ICardTrail.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

class ObjectPool;

namespace Quorvel::Animation {

class CardTrailModifier;

// The head of a comet of flat cards in a 2D win animation. Every FrameDelayBetweenTrailCards + 1
// frames it records its world position, world rotation and local scale (newest first); card i of
// its tail takes recorded pose i + 1, blended toward pose i between two recordings, so the cards
// follow the head's path. The cards come from the CardInAnimation pool and go back to it when the
// tail shrinks, when the trail empties itself (CleanCards) and when it is destroyed. Cards without
// a recorded pose yet wait far off screen.
class CardTrail final : public Engine::Behaviour, public ICardTrail {
public:
    // Where the cards are placed.
    Engine::Ref<Engine::RectTransform> ParentRT;
    // Told of every event, in list order; missing entries are dropped at start.
    std::vector<Engine::Ref<CardTrailModifier>> TrailModifiers;
    // The wanted number of cards (0 to 100).
    int TrailSize = 5;
    // Follow later changes of TrailSize.
    bool SizeChange = true;
    // Frames counted between two recorded poses (1 to 100).
    int FrameDelayBetweenTrailCards = 1;

    // The recorded poses, newest first; the three lists have the same length, at most the number
    // of cards plus 2 after each recording.
    std::vector<Engine::Vector3> worldPositions;
    std::vector<Engine::Quaternion> rotations;
    std::vector<Engine::Vector3> localScales;

    // Where cards are parked while they have no recorded pose: far outside any view, not hidden.
    static constexpr Engine::Vector3 PARKED_POSITION{9999.0f, 9999.0f, 0.0f};

    // The tail, the card nearest the head first.
    const std::vector<Engine::Ref<CardInAnimation>>& Cards() const { return instantiatedCards; }
    // The head's own rectangle.
    Engine::RectTransform& RT();

    // Brings the tail to TrailSize whatever SizeChange says, places the cards, then tells the
    // modifiers (OnRefreshCardsSetup). For animation content.
    void RefreshCardsSetup();
    // While set, the trail leaves that property of its cards to others.
    void SetPositionModified(bool modified) { positionModified = modified; }
    void SetRotationModified(bool modified) { rotationModified = modified; }
    void SetScaleModified(bool modified) { scaleModified = modified; }

    // --- ICardTrail
    // Gives every card of the tail back to its pool (each after OnCardCleared) and empties the tail.
    void CleanCards() override;
    bool HoldsCards3D() const override { return false; }

protected:
    // Fills the tail and tells the modifiers.
    void Start() override;
    // Records, follows TrailSize, places the cards.
    void Update() override;
    // CleanCards.
    void OnDestroy() override;

private:
    void InstantiateCardsToSize();
    void ReduceToSize(int targetSize);
    void SetPositions();
    CardInAnimation* InitCard();
    void CleanCard(CardInAnimation* card);
    void Record();
    void FollowTrailSize();
    ::ObjectPool* CardPool() const;

    int delayWithNextCard = 0;
    std::vector<Engine::Ref<CardInAnimation>> instantiatedCards;
    Engine::Ref<Engine::RectTransform> rt;
    bool positionModified = false;
    bool rotationModified = false;
    bool scaleModified = false;
    // A pool that hands out something unusable is reported once per trail, not once a frame.
    bool betrayalLogged = false;
};

} // namespace Quorvel::Animation
