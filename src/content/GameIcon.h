#pragma once

#include <filesystem>
#include <vector>

#include "engine/render/Picture.h"

namespace Content {

// The game's mark: two fanned cards, a spade and a heart, on the felt. It is the reminders'
// picture, the desktop's icon and the home screen's.
class GameIcon {
public:
    enum class Shape {
        // The felt as a rounded tile with a darker rim: stands on any background.
        Tile,
        // The heart card alone on the tile: still reads at a few pixels.
        SingleCard,
        // The felt to the edges and the cards inside the middle four fifths, for launchers that
        // cut the icon to a shape of their own (a circle, a squircle).
        FullBleed,
    };

    static Engine::Picture Draw(int size, Shape shape);

    // The icon files an installed program or a web app names: "tavorine-N.png" for each size and
    // "tavorine-maskable-N.png" (full bleed) for the web app's maskable sizes.
    static const std::vector<int>& Sizes();
    static const std::vector<int>& MaskableSizes();
    // Writes every icon file into the folder (created if needed); false with a warning line when
    // one cannot be written.
    static bool WriteAll(const std::filesystem::path& folder);
};

} // namespace Content
