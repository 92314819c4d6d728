#pragma once

#include <memory>
#include <vector>

#include "engine/core/Template.h"

namespace Content {

// The win animations, in index order. Players' profiles store these indices (unlocked, selected):
// add new animations at the end of the list in WinAnimations.cpp and never reorder it. Each
// animation is built by its own function, in its own file of this folder; the template's name is
// the short name the popup and the menus show.
class WinAnimations {
public:
    static std::vector<std::shared_ptr<const Engine::Template>> Templates();
};

namespace Animations {
std::shared_ptr<const Engine::Template> CardRain();
std::shared_ptr<const Engine::Template> RoyalFan();
std::shared_ptr<const Engine::Template> CardCarousel();
std::shared_ptr<const Engine::Template> Comet();
std::shared_ptr<const Engine::Template> RoyalStraight();
std::shared_ptr<const Engine::Template> Pinwheel();
std::shared_ptr<const Engine::Template> CardStorm();
std::shared_ptr<const Engine::Template> FlipClock();
std::shared_ptr<const Engine::Template> Staircase();
} // namespace Animations

} // namespace Content
