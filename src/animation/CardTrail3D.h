#pragma once

#include <optional>

#include "animation/Card3D.h"
#include "animation/CardTrailBase.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/stage/Transform3D.h"

namespace Quorvel::Animation {

// The 3D twin of CardTrail: the head of a comet of Card3D on the 3D stage (CardTrailBase tells
// how a trail records and places). It records from the start, whether or not it has cards yet;
// the pose is recorded one unit further from the viewer than the head (AddedZ), so the tail passes
// behind it. At start it records its pose twice, so that its first card starts on the head.
class CardTrail3D final : public CardTrailBase<CardTrail3D, Card3D> {
public:
    static constexpr float AddedZ = 1.0f;

    // Where the cards are placed on the stage.
    Engine::Ref<Engine::Transform3D> Parent;

    // The recorded positions (moved by AddedZ), newest first.
    auto positions() const { return RecordedPositions(); }

    bool HoldsCards3D() const override { return true; }

private:
    friend class CardTrailBase<CardTrail3D, Card3D>;

    static constexpr bool RECORDS_WITHOUT_CARDS = true;
    static constexpr int POSES_AT_START = 2;

    Engine::SceneObject* CardsParent() const;
    // Nothing while the object has no place on the stage.
    std::optional<TrailPose> HeadPose();
    // The head's local position.
    Engine::Vector3 ReportedPosition(const TrailPose& pose);
    // Showing two backs, set up, beneath its siblings, on its parent's origin unturned and unscaled.
    void PrepareJoiningCard(Card3D& card);
    static Engine::Transform3D* PlaceOf(Card3D& card);
    static void MoveCard(Engine::Transform3D& place, Engine::Vector3 position) {
        place.SetPosition(position);
    }
    static void ScaleCard(Engine::Transform3D& place, Engine::Vector3 scale) { place.SetLocalScale(scale); }
    // The head's place on the stage, or nullptr when the object has none.
    Engine::Transform3D* Head();

    Engine::Ref<Engine::Transform3D> head;
};

extern template class CardTrailBase<CardTrail3D, Card3D>;

} // namespace Quorvel::Animation
