#include "content/animations/WinAnimations.h"

namespace Content {

std::vector<std::shared_ptr<const Engine::Template>> WinAnimations::Templates() {
    return {
        Animations::CardRain(),
        Animations::RoyalFan(),
        Animations::CardCarousel(),
    };
}

} // namespace Content
