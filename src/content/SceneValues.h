#pragma once

#include "engine/math/Vector2.h"
#include "engine/render/Picture.h"

namespace Content {

// Every value the board scene sets, in one place. Lengths are canvas units of the 1080 x 1920
// portrait reference; the board always gets at least that much room (see BoardFitter).
class SceneValues {
public:
    // --- canvases
    static constexpr Engine::Vector2 REFERENCE_RESOLUTION{1080.0f, 1920.0f};
    static constexpr int BOARD_SORT_ORDER = 0;
    static constexpr int LOCKER_SORT_ORDER = 100;

    // --- board geometry
    static constexpr float BOARD_WIDTH = 1080.0f;
    static constexpr float SIDE_PADDING = 16.0f;
    static constexpr float TOP_PADDING = 28.0f;
    static constexpr float BOTTOM_PADDING = 8.0f;
    // Between the top row, the columns and the bar.
    static constexpr float ROW_GAP = 34.0f;
    // Between neighbouring columns, and between the places of the top row.
    static constexpr float COLUMN_GAP = 12.0f;
    static constexpr int COLUMN_COUNT = 7;
    static constexpr int FOUNDATION_COUNT = 4;
    static constexpr float CARD_RATIO = 1.596f;
    // How much of each covered card stays visible in a column: enough for its rank and suit.
    static constexpr int COLUMN_VERTICAL_SPACING = 50;
    // Carried cards keep the column's spacing, so that nothing jumps when a run is picked up.
    static constexpr int SPACING_WHEN_DRAGGING = COLUMN_VERTICAL_SPACING;
    // Share of a drawn card hidden by the next one in the fan: the rank and suit stay in view.
    static constexpr float DRAWN_CARD_OVERLAP = 0.60f;
    static constexpr float FLIP_ANIMATION_TIME = 0.2f;

    // --- in-game bar
    static constexpr float BAR_HEIGHT = 128.0f;
    // Four buttons fit across the narrowest board (1048 units inside its padding).
    static constexpr float BAR_BUTTON_WIDTH = 290.0f;
    static constexpr float BAR_ICON_BUTTON_WIDTH = 196.0f;
    // What the labels need; the four still fit a board of 932 units (a 680-pixel safe area on an
    // 800 x 1400 window).
    static constexpr float BAR_BUTTON_MIN_WIDTH = 260.0f;
    static constexpr float BAR_ICON_BUTTON_MIN_WIDTH = 160.0f;
    static constexpr float BAR_BUTTON_HEIGHT = 104.0f;
    static constexpr float BAR_BUTTON_GAP = 20.0f;
    static constexpr float BAR_ICON_SIZE = 66.0f;
    static constexpr float BAR_ICON_TOP = 5.0f;
    static constexpr float BAR_CAPTION_FONT_SIZE = 28.0f;
    static constexpr float BAR_CAPTION_HEIGHT = 34.0f;
    static constexpr float BAR_CAPTION_BOTTOM = 3.0f;
    static constexpr Engine::Color BAR_ICON_ACCENT{0.96f, 0.76f, 0.22f, 1.0f};
    static constexpr float BAR_FONT_SIZE = 44.0f;
    static constexpr Engine::Color BAR_BUTTON_COLOR{0.05f, 0.20f, 0.11f, 0.82f};
    static constexpr Engine::Color BAR_BUTTON_EDGE{0.74f, 0.86f, 0.74f, 0.55f};
    static constexpr Engine::Color BAR_LABEL_COLOR{0.94f, 0.97f, 0.92f, 1.0f};

    // --- pools and managers
    static constexpr int CARD_VIEW_POOL_SIZE = 50;
    // Reserves of the win animations' trail cards, flat and 3D.
    static constexpr int ANIMATION_CARD_POOL_SIZE = 20;
    static constexpr int CARD_3D_POOL_SIZE = 20;
    // Widths of the animated cards the pools make: canvas units, and units of the 3D stage.
    static constexpr float ANIMATION_CARD_WIDTH = 150.0f;
    static constexpr float CARD_3D_WIDTH = 1.6f;
    static constexpr int MAX_HANDICAP_LEVEL = 10;
    static constexpr int MIN_HANDICAP_LEVEL = 1;
    static constexpr int HANDICAP_STEP = 2;

    // --- pictures painted at window pixels: wait this long after the last size change, so that
    // dragging a window edge does not repaint on every step.
    static constexpr double REPAINT_SETTLE_SECONDS = 0.15;

    // The card width the layout gives a board of this width (the columns share it evenly).
    static constexpr float CardWidthFor(float boardWidth) {
        return (boardWidth - 2.0f * SIDE_PADDING - (COLUMN_COUNT - 1) * COLUMN_GAP) / COLUMN_COUNT;
    }
};

} // namespace Content
