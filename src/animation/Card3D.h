#pragma once

#include <memory>

#include "animation/PooledAnimationCard.h"
#include "data/CardData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Picture.h"
#include "engine/stage/CardQuad3D.h"
#include "engine/stage/Transform3D.h"
#include "model/CardModel.h"

namespace Quorvel::Animation {

// A card of a 3D win animation: a front and a back side on the 3D stage, drawn with the skin in
// use. CardFront and CardBack name the quads whose front and back sides show the card's two faces
// (one two-sided quad serves for both).
class Card3D final : public PooledAnimationCard {
public:
    // Set on the template.
    Engine::Ref<Engine::Transform3D> CardTransform;
    Engine::Ref<Engine::CardQuad3D> CardBack;
    Engine::Ref<Engine::CardQuad3D> CardFront;
    // None gives a random front at each setup.
    Model::CardColor CardColor = Model::CardColor::Club;
    Model::CardValue CardValue = Model::CardValue::Two;
    // If set to true, this Card3D will use the Back sprite on it's front.
    bool ShowTwoBack = false;

    // Takes the skin, then shows its own suit and rank.
    void Setup();
    // Stores the pair and redraws both sides (nothing is drawn without a skin).
    void SetCardValue(Model::CardColor cardColor, Model::CardValue cardValue);
    // Stores the skin only; the sides change at the next SetCardValue.
    void SetCardData(std::shared_ptr<const Data::CardData> skin) { cardData = std::move(skin); }

protected:
    // Setup.
    void Start() override;
};

} // namespace Quorvel::Animation
