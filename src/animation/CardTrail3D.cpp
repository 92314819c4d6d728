/*
 * Supplies the 3D steps the shared trail base calls, reading the head's transform for recording
 * and resetting each card that joins.
 */
#include "animation/CardTrail3D.h"

#include "engine/core/SceneObject.h"

namespace Quorvel::Animation {

Engine::Transform3D* CardTrail3D::Head() {
    // An empty reference is looked up again on each call, so a transform that appears later is
    // still found.
    if (!head) {
        head = GetComponent<Engine::Transform3D>();
    }
    return head.Get();
}

Engine::SceneObject* CardTrail3D::CardsParent() const {
    return Parent ? &Parent->Object() : nullptr;
}

std::optional<TrailPose> CardTrail3D::HeadPose() {
    Engine::Transform3D* place = Head();
    if (place == nullptr) {
        return std::nullopt;
    }
    // A head at z 5 is recorded at z 6.
    return TrailPose{place->Position() + Engine::Vector3{0.0f, 0.0f, AddedZ}, place->WorldRotation(),
                     place->LocalScale()};
}

Engine::Vector3 CardTrail3D::ReportedPosition(const TrailPose& pose) {
    Engine::Transform3D* place = Head();
    // The local position carries no AddedZ; the fallback pose does.
    return place != nullptr ? place->LocalPosition() : pose.Position;
}

Engine::Transform3D* CardTrail3D::PlaceOf(Card3D& card) {
    return card.Object().GetComponent<Engine::Transform3D>();
}

void CardTrail3D::PrepareJoiningCard(Card3D& card) {
    card.ShowTwoBack = true;
    card.Setup();
    card.Object().SetAsFirstSibling();
    if (Engine::Transform3D* place = PlaceOf(card)) {
        // This reset lasts until the first placing, which writes recorded or parked values over
        // it.
        place->SetLocalPosition({0.0f, 0.0f, 0.0f});
        place->SetLocalRotation(Engine::Quaternion::Identity());
        place->SetLocalScale(Engine::Vector3::One());
    }
}

} // namespace Quorvel::Animation
