#pragma once

#include <cstddef>
#include <vector>

#include "animation/ICardTrail.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

class ObjectPool;

namespace Quorvel::Animation {

class CardTrailModifier;

// One pose of a trail's head as recorded: where it was, how it was turned and how large it was.
struct TrailPose {
    Engine::Vector3 Position;
    Engine::Quaternion Rotation;
    Engine::Vector3 LocalScale;
};

// One member of every recorded pose, read in place: a view the size of the poses whose element i
// is that member of pose i. (Written out rather than taken from <ranges>: the browser build's
// standard library has no range adaptors.)
template <class T> class TrailPoseMembers {
public:
    TrailPoseMembers(const std::vector<TrailPose>& poses, T TrailPose::*member)
        : poses(&poses), member(member) {}
    std::size_t size() const { return poses->size(); }
    bool empty() const { return poses->empty(); }
    const T& operator[](std::size_t i) const { return (*poses)[i].*member; }

private:
    const std::vector<TrailPose>* poses;
    T TrailPose::*member;
};

// What the flat and the 3D card trail do alike: every FrameDelayBetweenTrailCards + 1 frames the
// head's pose is recorded (newest first, at most the number of cards plus 2 kept); card i of the
// tail takes recorded pose i + 1, blended toward pose i between two recordings; cards come from the
// pool of TCard and go back to it when the tail shrinks, empties itself or is destroyed; the
// modifiers are told of every step.
//
// TTrail (the class deriving from this one) says where and how, through these members, which it
// may keep private (declaring this class a friend):
//   static constexpr bool RECORDS_WITHOUT_CARDS  count and record also while the tail is empty
//   static constexpr int POSES_AT_START          the head's pose recorded that often at start
//   SceneObject* CardsParent()                   where the cards go; nullptr: take none
//   std::optional<TrailPose> HeadPose()          the pose to record; none: record nothing
//   Vector3 ReportedPosition(const TrailPose&)   the position told to OnTrailPositionAdded
//   void PrepareJoiningCard(TCard&)              sets up a card that joined the tail
//   static Place* PlaceOf(TCard&)                the card's transform; nullptr: leave it alone
//   static void MoveCard(Place&, Vector3)        sets its world position
//   static void ScaleCard(Place&, Vector3)       sets its local scale
template <class TTrail, class TCard> class CardTrailBase : public Engine::Behaviour, public ICardTrail {
public:
    // Told of every event, in list order; missing entries are dropped at start.
    std::vector<Engine::Ref<CardTrailModifier>> TrailModifiers;
    // The wanted number of cards.
    int TrailSize = 5;
    // Follow later changes of TrailSize.
    bool SizeChange = true;
    // Frames counted between two recorded poses (1 to 100).
    int FrameDelayBetweenTrailCards = 1;

    // Where cards are parked while they have no recorded pose: far outside any view, not hidden.
    static constexpr Engine::Vector3 PARKED_POSITION{9999.0f, 9999.0f, 0.0f};

    // The tail, the card nearest the head first.
    const std::vector<Engine::Ref<TCard>>& Cards() const { return instantiatedCards; }
    // The recorded poses, newest first, and their rotations and scales alone.
    const std::vector<TrailPose>& RecordedPoses() const { return poses; }
    TrailPoseMembers<Engine::Quaternion> rotations() const { return {poses, &TrailPose::Rotation}; }
    TrailPoseMembers<Engine::Vector3> localScales() const { return {poses, &TrailPose::LocalScale}; }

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

protected:
    // Fills the tail, tells the modifiers (OnSetupCards), records the start poses.
    void Start() override;
    // Records, follows TrailSize, places the cards.
    void Update() override;
    // CleanCards.
    void OnDestroy() override;

    // The recorded positions alone, for the name each trail gives them.
    TrailPoseMembers<Engine::Vector3> RecordedPositions() const { return {poses, &TrailPose::Position}; }

private:
    void InstantiateCardsToSize();
    void ReduceToSize(int targetSize);
    void SetPositions();
    TCard* InitCard();
    void CleanCard(TCard* card);
    void Record();
    void FollowTrailSize();
    ::ObjectPool* CardPool() const;
    TTrail& Self() { return static_cast<TTrail&>(*this); }

    int delayWithNextCard = 0;
    std::vector<Engine::Ref<TCard>> instantiatedCards;
    std::vector<TrailPose> poses;
    bool positionModified = false;
    bool rotationModified = false;
    bool scaleModified = false;
    // A pool that hands out something unusable is reported once per trail, not once a frame.
    bool betrayalLogged = false;
};

} // namespace Quorvel::Animation
