/*
 * Gives a flat card its picture and then its size. Setup fetches the skin, chooses front or back,
 * and applies at most one sizing rule, the board's card size taking precedence over the ratio.
 * Both rules read the shared CardSizeGetter and leave the rectangle unchanged when there is none.
 */
#include "animation/CardInAnimation.h"

#include "animation/AnimationCardFaces.h"
#include "view/CardSizeGetter.h"

namespace Quorvel::Animation {

void CardInAnimation::Start() {
    Setup();
}

// Looked up on first use and kept for later calls.
Engine::RectTransform& CardInAnimation::RT() {
    if (!rt) {
        rt = &Transform();
    }
    return *rt;
}

void CardInAnimation::Setup() {
    cardData = AnimationCardFaces::CurrentSkin();
    std::shared_ptr<const Engine::Picture> picture;
    if (ShowFront) {
        picture = CardColor == Model::CardColor::None ? GetRandomFrontSprite()
                                                      : GetFrontSprite(CardColor, CardValue);
    } else {
        picture = AnimationCardFaces::Back(cardData.get());
    }
    if (Engine::Image* image = CardImage.Get()) {
        image->SetPicture(std::move(picture));
    }
    if (UseInGameSize) {
        SetInGameCardSize();
    } else if (UseUSPokerCardRatio) {
        SetPokerCardRatio();
    }
}

void CardInAnimation::SetInGameCardSize() {
    View::CardSizeGetter* sizes = View::CardSizeGetter::Instance();
    if (sizes == nullptr) {
        return;
    }
    const Engine::Vector2 size = sizes->CardSize();
    RT().SetSizeWithCurrentAnchors(Engine::Axis::Horizontal, size.X);
    RT().SetSizeWithCurrentAnchors(Engine::Axis::Vertical, size.Y);
}

void CardInAnimation::SetPokerCardRatio() {
    View::CardSizeGetter* sizes = View::CardSizeGetter::Instance();
    if (sizes == nullptr) {
        return;
    }
    // The ratio multiplies the width, so it acts as height over width: a width of 100 and a ratio
    // of 1.5 give a height of 150.
    RT().SetSizeWithCurrentAnchors(Engine::Axis::Vertical, RT().Width() * sizes->WidthHeightRatio);
}

} // namespace Quorvel::Animation
