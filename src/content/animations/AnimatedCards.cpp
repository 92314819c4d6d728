/*
 * Puts together flat and 3D animated cards. The Build functions equip an object they are given;
 * the Add functions create a child and equip it, and the templates do the same to their root
 * before switching it off. A card from a template and one added directly therefore have the same
 * parts.
 */
#include "content/animations/AnimatedCards.h"

#include "content/SceneValues.h"
#include "engine/core/Scene.h"
#include "engine/stage/CardQuad3D.h"
#include "engine/stage/Transform3D.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Content {

using Quorvel::Animation::Card3D;
using Quorvel::Animation::CardInAnimation;

void AnimatedCards::BuildFlatCard(Engine::SceneObject& root, float width) {
    Engine::RectTransform& rect = root.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, width * SceneValues::CARD_RATIO});
    auto& image = root.AddComponent<Engine::Image>();
    // The card is no pointer target, so it does not keep presses from what lies beneath.
    image.SetRaycastTarget(false);
    auto& card = root.AddComponent<CardInAnimation>();
    card.CardImage = &image;
}

void AnimatedCards::BuildCard3D(Engine::SceneObject& root, float width) {
    root.AddComponent<Engine::Transform3D>();
    auto& quad = root.AddComponent<Engine::CardQuad3D>();
    quad.SetSize({width, width * SceneValues::CARD_RATIO});
    auto& card = root.AddComponent<Card3D>();
    // Relies on the Transform3D added at the top of this function.
    card.CardTransform = root.GetComponent<Engine::Transform3D>();
    // One quad serves as both sides, so whatever is done through CardFront or CardBack reaches the
    // same component.
    card.CardFront = &quad;
    card.CardBack = &quad;
}

CardInAnimation& AnimatedCards::AddFlatCard(Engine::SceneObject& parent, std::string_view name, float width) {
    Engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    BuildFlatCard(object, width);
    // The dereference holds because BuildFlatCard has just added the component.
    return *object.GetComponent<CardInAnimation>();
}

Card3D& AnimatedCards::AddCard3D(Engine::SceneObject& parent, std::string_view name, float width) {
    Engine::SceneObject& object = parent.GetScene().CreateObject(name, &parent);
    BuildCard3D(object, width);
    return *object.GetComponent<Card3D>();
}

std::shared_ptr<const Engine::Template> AnimatedCards::FlatCardTemplate() {
    return Engine::Template::Make<CardInAnimation>("CardInAnimation", [](Engine::SceneObject& root) {
        BuildFlatCard(root, SceneValues::ANIMATION_CARD_WIDTH);
        // Unlike a card from AddFlatCard, this one has to be activated by whoever takes it.
        root.SetActive(false);
    });
}

std::shared_ptr<const Engine::Template> AnimatedCards::Card3DTemplate() {
    return Engine::Template::Make<Card3D>("Card3D", [](Engine::SceneObject& root) {
        BuildCard3D(root, SceneValues::CARD_3D_WIDTH);
        root.SetActive(false);
    });
}

} // namespace Content
