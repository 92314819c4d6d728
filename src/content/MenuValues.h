#pragma once

#include "engine/render/Picture.h"

namespace Content {

// Every value the menus' scene sets. Lengths are canvas units of the 1080 x 1920 reference.
class MenuValues {
public:
    // Above the locker canvas (100), so the menus stay usable while they hold the input lock, and
    // below the win popup's order during a preview (120), which plays above them.
    static constexpr int MENU_SORT_ORDER = 110;

    // --- backdrop and panel
    static constexpr Engine::Color BACKDROP_COLOR{0.0f, 0.03f, 0.01f, 0.62f};
    static constexpr Engine::Color PANEL_COLOR{0.06f, 0.19f, 0.11f, 1.0f};
    static constexpr Engine::Color PANEL_EDGE{0.74f, 0.86f, 0.74f, 0.60f};
    static constexpr float PANEL_SIDE_MARGIN = 48.0f;
    static constexpr float PANEL_PADDING = 40.0f;
    static constexpr float PANEL_SPACING = 24.0f;
    static constexpr float PANEL_CORNER = 36.0f;

    // --- texts
    static constexpr Engine::Color TEXT_COLOR{0.94f, 0.97f, 0.92f, 1.0f};
    static constexpr Engine::Color HINT_COLOR{0.74f, 0.84f, 0.74f, 1.0f};
    static constexpr float TITLE_FONT_SIZE = 56.0f;
    static constexpr float TEXT_FONT_SIZE = 38.0f;
    static constexpr float HINT_FONT_SIZE = 30.0f;

    // --- rows
    static constexpr float HEADER_HEIGHT = 100.0f;
    static constexpr float CLOSE_ICON_SIZE = 96.0f;
    static constexpr float SUMMARY_HEIGHT = 48.0f;
    static constexpr float HINT_HEIGHT = 40.0f;
    static constexpr float CLOSE_ROW_HEIGHT = 110.0f;
    static constexpr float CLOSE_BUTTON_WIDTH = 400.0f;
    static constexpr Engine::Color BUTTON_COLOR{0.10f, 0.30f, 0.17f, 1.0f};
    static constexpr Engine::Color BUTTON_EDGE{0.74f, 0.86f, 0.74f, 0.65f};

    // --- statistics
    static constexpr float FIGURE_ROW_HEIGHT = 150.0f;
    static constexpr float FIGURE_VALUE_HEIGHT = 100.0f;
    static constexpr float FIGURE_FONT_SIZE = 72.0f;
    static constexpr float STRIP_HEIGHT = 56.0f;
    static constexpr float CHART_HEIGHT = 200.0f;
    static constexpr float STATISTICS_BUTTON_WIDTH = 440.0f;

    // --- collection
    // Up to this many animations in one column, then two, beyond TWO_COLUMN_LIMIT three, so that
    // the panel stays on a 9:16 screen with room for a cut-out.
    static constexpr int ONE_COLUMN_LIMIT = 5;
    static constexpr int TWO_COLUMN_LIMIT = 10;
    static constexpr float ITEM_HEIGHT = 150.0f;
    static constexpr float ITEM_SPACING = 24.0f;
    static constexpr float BADGE_SIZE = 76.0f;
    static constexpr float BADGE_INSET = 20.0f;
    static constexpr float NAME_GAP = 18.0f;
    static constexpr float MIN_NAME_FONT_SIZE = 24.0f;
    static constexpr float LOCK_ICON_SIZE = 52.0f;
    static constexpr float LOCK_INSET = 12.0f;
    static constexpr float OUTLINE_OUTSET = 8.0f;
    static constexpr float OUTLINE_WIDTH = 6.0f;
    static constexpr Engine::Color ITEM_COLOR{0.12f, 0.33f, 0.19f, 1.0f};
    static constexpr Engine::Color ITEM_EDGE{0.74f, 0.86f, 0.74f, 0.45f};
    static constexpr Engine::Color BADGE_COLOR{0.96f, 0.80f, 0.30f, 1.0f};
    static constexpr Engine::Color BADGE_TEXT{0.10f, 0.12f, 0.06f, 1.0f};
    static constexpr Engine::Color LOCKED_SHADE{0.0f, 0.0f, 0.0f, 0.50f};
    static constexpr Engine::Color LOCK_BODY{0.96f, 0.80f, 0.30f, 1.0f};
    static constexpr Engine::Color LOCK_SHACKLE{0.82f, 0.84f, 0.80f, 1.0f};
    static constexpr Engine::Color OUTLINE_COLOR{1.0f, 0.84f, 0.28f, 1.0f};
    static constexpr float TOGGLE_ROW_HEIGHT = 90.0f;
    // Lower than a toggle's row with its hint: the panel must stay within a phone's screen.
    static constexpr float RULE_ROW_HEIGHT = 64.0f;
    static constexpr float TOGGLE_BOX_SIZE = 72.0f;
    static constexpr Engine::Color TOGGLE_BOX_COLOR{0.03f, 0.10f, 0.06f, 1.0f};
    static constexpr Engine::Color CHECK_COLOR{1.0f, 0.84f, 0.28f, 1.0f};

    // --- sound
    static constexpr float VOLUME_ROW_HEIGHT = 90.0f;
    static constexpr float SPEAKER_ICON_SIZE = 72.0f;
    static constexpr float SLIDER_ROW_HEIGHT = 110.0f;
    static constexpr float SLIDER_TRACK_HEIGHT = 22.0f;
    static constexpr float SLIDER_HANDLE_SIZE = 76.0f;
    // Room on each side, so the handle stays on the panel at both ends.
    static constexpr float SLIDER_INSET = 48.0f;
    static constexpr Engine::Color TRACK_COLOR{0.02f, 0.08f, 0.04f, 1.0f};
    static constexpr Engine::Color FILL_COLOR{0.96f, 0.80f, 0.30f, 1.0f};
    static constexpr Engine::Color HANDLE_COLOR{0.96f, 0.97f, 0.94f, 1.0f};
};

} // namespace Content
