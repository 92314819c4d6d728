#pragma once

#include <optional>

#include "animation/CardInAnimation.h"
#include "animation/CardTrailBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::Animation {

// The head of a comet of flat cards in a 2D win animation (CardTrailBase tells how a trail
// records and places). It records only while its tail has cards: its world position, world
// rotation and local scale. The cards come from the CardInAnimation pool and are placed under
// ParentRT; card i stays parked until the head has been recorded i + 2 times.
class CardTrail final : public CardTrailBase<CardTrail, CardInAnimation> {
public:
    // Where the cards are placed.
    Engine::Ref<Engine::RectTransform> ParentRT;

    // The recorded world positions, newest first.
    auto worldPositions() const { return RecordedPositions(); }
    // The head's own rectangle.
    Engine::RectTransform& RT();

    bool HoldsCards3D() const override { return false; }

private:
    friend class CardTrailBase<CardTrail, CardInAnimation>;

    static constexpr bool RECORDS_WITHOUT_CARDS = false;
    static constexpr int POSES_AT_START = 0;

    Engine::SceneObject* CardsParent() const;
    std::optional<TrailPose> HeadPose();
    Engine::Vector3 ReportedPosition(const TrailPose& pose) const { return pose.Position; }
    // Face down, beneath its siblings, turned and scaled like the head, set up.
    void PrepareJoiningCard(CardInAnimation& card);
    static Engine::RectTransform* PlaceOf(CardInAnimation& card) { return &card.RT(); }
    static void MoveCard(Engine::RectTransform& place, Engine::Vector3 position);
    static void ScaleCard(Engine::RectTransform& place, Engine::Vector3 scale);

    Engine::Ref<Engine::RectTransform> rt;
};

extern template class CardTrailBase<CardTrail, CardInAnimation>;

} // namespace Quorvel::Animation
