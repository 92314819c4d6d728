#pragma once

#include <memory>

#include "data/CardData.h"
#include "engine/render/Picture.h"
#include "model/CardModel.h"

namespace Quorvel::Animation {

// The pictures the animated cards take from the skin in use.
class AnimationCardFaces {
public:
    using PicturePtr = std::shared_ptr<const Engine::Picture>;

    // The skin manager's skin, or none.
    static std::shared_ptr<const Data::CardData> CurrentSkin();
    // The front of that suit and rank on the skin; none without a skin or outside its tables.
    static PicturePtr Front(const Data::CardData* skin, Model::CardColor color, Model::CardValue value);
    // A front drawn at random from the shared source: the suit in [0, 4), then the rank in [0, 13).
    static PicturePtr RandomFront(const Data::CardData* skin);
    static PicturePtr Back(const Data::CardData* skin);
};

} // namespace Quorvel::Animation
