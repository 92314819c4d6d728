/*
 * Supplies the flat-card steps the shared trail base calls: the head's rectangle is widened into a
 * 3D pose for recording, and poses are written back to cards without their z.
 */
#include "animation/CardTrail.h"

#include "engine/core/SceneObject.h"

namespace Quorvel::Animation {

Engine::RectTransform& CardTrail::RT() {
    if (!rt) {
        rt = &Transform();
    }
    return *rt;
}

Engine::SceneObject* CardTrail::CardsParent() const {
    return ParentRT ? &ParentRT->Object() : nullptr;
}

std::optional<TrailPose> CardTrail::HeadPose() {
    Engine::RectTransform& head = RT();
    const Engine::Vector2 position = head.Position();
    const Engine::Vector2 scale = head.LocalScale();
    return TrailPose{{position.X, position.Y, 0.0f}, head.WorldRotation(), {scale.X, scale.Y, 1.0f}};
}

void CardTrail::PrepareJoiningCard(CardInAnimation& card) {
    card.ShowFront = false;
    card.Object().SetAsFirstSibling();
    Engine::RectTransform& head = RT();
    // The turn about z is set as a local rotation, which holds until the trail first writes the
    // card's world rotation. Setup comes last and so runs with ShowFront already false.
    card.RT().SetLocalRotation(head.WorldRotation().TwistAboutZ());
    card.RT().SetLocalScale(head.LocalScale());
    card.Setup();
}

void CardTrail::MoveCard(Engine::RectTransform& place, Engine::Vector3 position) {
    place.SetPosition({position.X, position.Y});
}

void CardTrail::ScaleCard(Engine::RectTransform& place, Engine::Vector3 scale) {
    place.SetLocalScale({scale.X, scale.Y});
}

} // namespace Quorvel::Animation
