#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
class Picture;
}

namespace Quorvel::View {

// A card an undo puts back into the stock: the stock shows no card of its own, so a picture of the
// card's back glides from where the card was shown to the stock and goes. It is only a picture: no
// card view, no input lock, nothing the next move has to land first.
class StockReturnFlight final : public Engine::Behaviour {
public:
    // A picture of `back`, `size` units large, in `layer` (the moving-cards layer), gliding between
    // the two screen points for `seconds` (capped under calm motion as every flight).
    static StockReturnFlight* Launch(Engine::RectTransform& layer,
                                     std::shared_ptr<const Engine::Picture> back, Engine::Vector2 size,
                                     Engine::Vector2 pivot, Engine::Vector2 fromScreen,
                                     Engine::Vector2 toScreen, float seconds);

    float Duration() const { return duration; }

protected:
    void Update() override;

private:
    Engine::Vector2 from;
    Engine::Vector2 to;
    float duration = 0.0f;
    float elapsed = 0.0f;
};

} // namespace Quorvel::View
