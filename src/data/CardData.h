#pragma once

#include "data/CardFrontsData.h"
#include "engine/render/Picture.h"

#include <memory>
#include <string>

namespace Quorvel::Data {

// A skin: the back of every card (also the face-down stock) and the 52 fronts.
// Views refuse a skin without fronts, so the fronts are shared, not copied.
class CardData {
public:
    std::string CardDataId;
    std::shared_ptr<const Engine::Picture> CardBack;
    std::shared_ptr<const CardFrontsData> CardFronts;
};

} // namespace Quorvel::Data
