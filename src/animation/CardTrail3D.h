#pragma once

#include <vector>

#include "animation/Card3D.h"
#include "animation/ICardTrail.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/stage/Transform3D.h"

class ObjectPool;

namespace Quorvel::Animation {

class CardTrailModifier;

// The 3D twin of CardTrail: the head of a comet of Card3D on the 3D stage. It records every
// FrameDelayBetweenTrailCards + 1 frames from the start, whether or not it has cards yet; the pose
// is recorded one unit further from the viewer than the head (AddedZ), so the tail passes behind
// it. At start it records its pose twice, so that its first card starts on the head.
class CardTrail3D final : public Engine::Behaviour, public ICardTrail {
public:
    static constexpr float AddedZ = 1.0f;

    // Where the cards are placed on the stage.
    Engine::Ref<Engine::Transform3D> Parent;
    // Told of every event, in list order; missing entries are dropped at start.
    std::vector<Engine::Ref<CardTrailModifier>> TrailModifiers;
    // The wanted number of cards (1 to 100).
    int TrailSize = 5;
    // Follow later changes of TrailSize.
    bool SizeChange = true;
    // Frames counted between two recorded poses (1 to 100).
    int FrameDelayBetweenTrailCards = 1;

    // The recorded poses, newest first; the three lists have the same length.
    std::vector<Engine::Vector3> positions;
    std::vector<Engine::Quaternion> rotations;
    std::vector<Engine::Vector3> localScales;

    static constexpr Engine::Vector3 PARKED_POSITION{9999.0f, 9999.0f, 0.0f};

    // The tail, the card nearest the head first.
    const std::vector<Engine::Ref<Card3D>>& Cards() const { return instantiatedCards; }

    void RefreshCardsSetup();
    void SetPositionModified(bool modified) { positionModified = modified; }
    void SetRotationModified(bool modified) { rotationModified = modified; }
    void SetScaleModified(bool modified) { scaleModified = modified; }

    // --- ICardTrail
    void CleanCards() override;
    bool HoldsCards3D() const override { return true; }

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void InstantiateCardsToSize();
    void ReduceToSize(int targetSize);
    void SetPositions();
    Card3D* InitCard();
    void CleanCard(Card3D* card);
    // Inserts the head's current pose at the front of the lists (position moved by AddedZ).
    void InsertPose();
    void Record();
    void FollowTrailSize();
    ::ObjectPool* CardPool() const;
    // The head's place on the stage, or nullptr when the object has none.
    Engine::Transform3D* Head();

    int delayWithNextCard = 0;
    std::vector<Engine::Ref<Card3D>> instantiatedCards;
    Engine::Ref<Engine::Transform3D> head;
    bool positionModified = false;
    bool rotationModified = false;
    bool scaleModified = false;
    bool betrayalLogged = false;
};

} // namespace Quorvel::Animation
