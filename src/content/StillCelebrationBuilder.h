#pragma once

#include <memory>

#include "content/WinPopupBuilder.h"
#include "data/CardData.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace Content {

// The win as it is celebrated with "Reduce motion": no animation, but a still wreath of the sixteen
// court cards and Aces around the popup, under the popup's panel, in the game's own card pictures.
// Built hidden in the popup's canvas; the win animation manager shows it instead of an animation.
class StillCelebrationBuilder {
public:
    static constexpr int CARD_COUNT = 16;
    // Reference units: the cards' width, and how far their middles stand from the panel's middle.
    static constexpr float CARD_WIDTH = 170.0f;
    static constexpr float RADIUS = 400.0f;

    static Engine::Ref<Engine::SceneObject> Build(Engine::Scene& scene, const WinPopupBuilder::Popup& popup,
                                                  const std::shared_ptr<const Quorvel::Data::CardData>& skin);
};

} // namespace Content
