/*
 * Picks a rank and a suit for a card from its index in the tail and turns the card face up. The
 * index comes from the trail's list, so a card that is not found there is left as it is.
 */
#include "animation/CardTrailModifierValue.h"

#include "animation/CardTrail.h"
#include "animation/CardTrail3D.h"
#include "animation/TrailPosition.h"
#include "platform/Services.h"

namespace Quorvel::Animation {

namespace {
Model::CardValue RandomValue() {
    return static_cast<Model::CardValue>(Platform::Services::Random().Range(0, 13));
}
Model::CardColor RandomColor() {
    return static_cast<Model::CardColor>(Platform::Services::Random().Range(0, 4));
}
} // namespace

Model::CardModel CardTrailModifierValue::FaceAt(std::size_t k) const {
    Model::CardValue value = Model::CardValue::Two;
    // Rank and suit are settled separately, so the lists may differ in length. With two ranks
    // listed, card 2 gets a random rank, or the second one when UseRandomIfNotFound is off; with
    // no ranks and the option off it gets Two.
    if (k < Values.size()) {
        value = Values[k];
    } else if (UseRandomIfNotFound) {
        value = RandomValue();
    } else if (!Values.empty()) {
        value = Values.back();
    }
    Model::CardColor color;
    if (k < Colors.size()) {
        color = Colors[k];
    } else if (Colors.empty() || UseRandomIfNotFound) {
        color = RandomColor();
    } else {
        color = Colors.back();
    }
    if (color == Model::CardColor::None) {
        color = RandomColor();
    }
    return {value, color};
}

void CardTrailModifierValue::OnCardInstantiated(CardInAnimation& cardInAnimation) {
    Animation::CardTrail* trail = CardTrail();
    std::size_t k = 0;
    if (!TrailPosition::Find(trail, cardInAnimation, k)) {
        return;
    }
    const Model::CardModel face = FaceAt(k);
    cardInAnimation.CardColor = face.Color;
    cardInAnimation.CardValue = face.Value;
    // The trail hands the card over showing its back, so the front is switched on before Setup
    // runs again.
    cardInAnimation.ShowFront = true;
    cardInAnimation.Setup();
}

void CardTrailModifierValue::OnCardInstantiated(Card3D& cardInAnimation) {
    Animation::CardTrail3D* trail = CardTrail3D();
    std::size_t k = 0;
    if (!TrailPosition::Find(trail, cardInAnimation, k)) {
        return;
    }
    const Model::CardModel face = FaceAt(k);
    cardInAnimation.ShowTwoBack = false;
    cardInAnimation.SetCardValue(face.Color, face.Value);
}

void CardTrailModifierValue::OnRefreshCardsSetup() {
    // Faces are chosen anew here, so a randomly drawn one can change with each refresh.
    TrailPosition::ForEachCard(CardTrail(), [this](CardInAnimation& card) { OnCardInstantiated(card); });
}

} // namespace Quorvel::Animation
