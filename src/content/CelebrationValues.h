#pragma once

#include "engine/math/Vector3.h"
#include "engine/render/Picture.h"

namespace Content {

// Every value the win celebration's scene sets, in one place. Lengths are canvas units of the
// 1080 x 1920 portrait reference, or units of the 3D stage.
class CelebrationValues {
public:
    // --- canvases: the popup sits above the board and below the locker; during a preview it goes
    // above the menus, and the animation canvas is always above both.
    static constexpr int POPUP_ORDER_OUTSIDE_MENU = 10;
    static constexpr int POPUP_ORDER_INSIDE_MENU = 120;
    static constexpr int ANIMATION_SORT_ORDER = 125;
    static constexpr float ANIMATION_END_DELAY = 0.5f;

    // --- the background beat: the board dims, the banner rises, then settles just above the
    // popup's place: below the foundation row and the columns' first cards (which end some 505
    // units from the top), clear of the finished foundations.
    static constexpr float DIM_ALPHA = 0.74f;
    static constexpr Engine::Color DIM_COLOR{0.01f, 0.05f, 0.03f, 0.0f};
    static constexpr float BANNER_WIDTH = 780.0f;
    static constexpr float BANNER_HEIGHT = 210.0f;
    static constexpr float BANNER_FONT_SIZE = 118.0f;
    static constexpr float BANNER_RESTING_Y = 348.0f;
    static constexpr float BANNER_RESTING_SCALE = 0.72f;
    static constexpr float BACKGROUND_SECONDS = 1.5f;
    static constexpr Engine::Color BANNER_FILL{0.05f, 0.22f, 0.12f, 0.96f};
    static constexpr Engine::Color GOLD{0.96f, 0.80f, 0.36f, 1.0f};
    static constexpr Engine::Color TEXT{0.96f, 0.97f, 0.93f, 1.0f};
    static constexpr Engine::Color SOFT_TEXT{0.80f, 0.88f, 0.80f, 1.0f};

    // --- the win popup
    static constexpr float PANEL_WIDTH = 840.0f;
    static constexpr float PANEL_HEIGHT = 760.0f;
    // Low enough to leave the resting banner its own strip of felt above the panel.
    static constexpr float PANEL_Y = -140.0f;
    static constexpr Engine::Color PANEL_FILL{0.04f, 0.17f, 0.09f, 1.0f};
    static constexpr float TITLE_FONT_SIZE = 86.0f;
    static constexpr float CAPTION_FONT_SIZE = 42.0f;
    static constexpr float NAME_FONT_SIZE = 68.0f;
    static constexpr float COUNT_FONT_SIZE = 42.0f;
    static constexpr float BUTTON_WIDTH = 440.0f;
    static constexpr float BUTTON_HEIGHT = 124.0f;
    static constexpr float BUTTON_FONT_SIZE = 52.0f;
    static constexpr float POPUP_SECONDS = 0.45f;

    // --- the 3D stage: a camera at the stage's origin looking along +z, 54 degrees high; the
    // animation's root sits 20 units in front of it. The square display is as tall as the screen,
    // so a portrait screen shows its middle: at 54 degrees some 11.5 units across at the root's
    // depth, which the widest animations (the clock's ring, the carousel) nearly fill.
    static constexpr float CAMERA_FIELD_OF_VIEW = 54.0f;
};

} // namespace Content
