/*
 * Each call runs the nine builder functions again and returns their templates in a new vector,
 * where a template's position is the index it is known by.
 */
#include "content/animations/WinAnimations.h"

namespace Content {

std::vector<std::shared_ptr<const Engine::Template>> WinAnimations::Templates() {
    return {
        Animations::CardRain(),      // 0
        Animations::RoyalFan(),      // 1
        Animations::CardCarousel(),  // 2
        Animations::Comet(),         // 3
        Animations::RoyalStraight(), // 4
        Animations::Pinwheel(),      // 5
        Animations::CardStorm(),     // 6
        Animations::FlipClock(),     // 7
        Animations::Staircase(),     // 8
    };
}

} // namespace Content
