/*
 * Dresses a 3D card in the current skin. Start runs Setup, which fetches the skin and hands the
 * card's stored suit and rank to SetCardValue, where the pictures are chosen and given to the
 * quads.
 */
#include "animation/Card3D.h"

#include "animation/AnimationCardFaces.h"

namespace Quorvel::Animation {

void Card3D::Start() {
    Setup();
}

void Card3D::Setup() {
    cardData = AnimationCardFaces::CurrentSkin();
    SetCardValue(CardColor, CardValue);
}

void Card3D::SetCardValue(Model::CardColor cardColor, Model::CardValue cardValue) {
    CardColor = cardColor;
    CardValue = cardValue;
    // The pair is already stored, so a later Setup that finds a skin shows it.
    if (cardData == nullptr) {
        return;
    }
    std::shared_ptr<const Engine::Picture> front;
    if (ShowTwoBack) {
        front = AnimationCardFaces::Back(cardData.get());
    } else if (cardColor == Model::CardColor::None) {
        front = GetRandomFrontSprite();
    } else {
        front = GetFrontSprite(cardColor, cardValue);
    }
    if (Engine::CardQuad3D* side = CardFront.Get()) {
        side->SetFront(std::move(front));
    }
    if (Engine::CardQuad3D* side = CardBack.Get()) {
        side->SetBack(AnimationCardFaces::Back(cardData.get()));
    }
}

} // namespace Quorvel::Animation
