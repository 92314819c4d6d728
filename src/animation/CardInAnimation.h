#pragma once

#include <memory>

#include "animation/PooledAnimationCard.h"
#include "data/CardData.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Picture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "model/CardModel.h"

namespace Quorvel::Animation {

// A flat card of a 2D win animation: a picture in a rectangle of the interface showing a given
// front, a random front or the back of the skin in use. Placed by hand in a template or taken from
// its pool by a card trail; the trail sets it up each time it takes it.
class CardInAnimation final : public PooledAnimationCard {
public:
    // Set on the template.
    Engine::Ref<Engine::Image> CardImage;
    // If true Show the front of a Card, if false, show the back.
    bool ShowFront = false;
    // If CardColor is set to None, the Color and Value of the Card will be set randomly.
    Model::CardColor CardColor = Model::CardColor::None;
    Model::CardValue CardValue = Model::CardValue::Two;
    // Gives the rectangle the size of a card of the board, which depends on the screen.
    bool UseInGameSize = false;
    // Without UseInGameSize: the height follows the width with the card ratio.
    bool UseUSPokerCardRatio = true;

    // Takes the skin, shows the picture and sizes the rectangle.
    void Setup();
    // The card's own rectangle.
    Engine::RectTransform& RT();

protected:
    // Setup.
    void Start() override;

private:
    void SetInGameCardSize();
    void SetPokerCardRatio();

    Engine::Ref<Engine::RectTransform> rt;
};

} // namespace Quorvel::Animation
