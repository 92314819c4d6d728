#pragma once

#include "content/skin/Painter.h"
#include "engine/render/Picture.h"

namespace Content {

// The drawn icons of the bar and the menus. Each fills the largest square centred in `box`.
class MenuIcons {
public:
    // Three fanned cards, a star on the front one: the collection of win animations.
    static void Collection(Painter& painter, const PixelRect& box, Engine::Color card, Engine::Color edge,
                           Engine::Color star);
    // A loudspeaker with `waves` sound waves (0 to 2); with none it is crossed out: muted.
    static void Speaker(Painter& painter, const PixelRect& box, Engine::Color color, int waves = 2);
    // A closed padlock.
    static void Lock(Painter& painter, const PixelRect& box, Engine::Color body, Engine::Color shackle);
    // A light bulb: a hint.
    static void Bulb(Painter& painter, const PixelRect& box, Engine::Color glass, Engine::Color base);
    static void Check(Painter& painter, const PixelRect& box, Engine::Color color);
    static void Cross(Painter& painter, const PixelRect& box, Engine::Color color);
    // A five-pointed star centred at `centre`.
    static void Star(Painter& painter, Point centre, float radius, Engine::Color color);
};

} // namespace Content
