#include "content/animations/WinAnimations.h"

namespace Content {

std::vector<std::shared_ptr<const Engine::Template>> WinAnimations::Templates() {
    return {
        Animations::CardRain(),  Animations::RoyalFan(),      Animations::CardCarousel(),
        Animations::Comet(),     Animations::RoyalStraight(), Animations::Pinwheel(),
        Animations::CardStorm(), Animations::FlipClock(),
    };
}

} // namespace Content
