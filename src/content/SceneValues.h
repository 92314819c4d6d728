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
    // Share of a drawn card hidden by the next one in the fan: the corner index (rank and suit, at
    // most CardFacePainter::INDEX_WIDTH_SHARE of the width) stays in view, and the fan still fits the
    // top row beside four foundations and the stock (at most 0.5).
    static constexpr float DRAWN_CARD_OVERLAP = 0.51f;

    // --- feedback while a card is held
    // A held card grows a little, as if lifted off the table.
    static constexpr float DRAG_LIFT_SCALE = 1.06f;
    // Around the stacks that would take the held cards: a warm frame outside the stack, a faint tint
    // inside it (seen on an empty place).
    static constexpr float DROP_HIGHLIGHT_OUTSET = 9.0f;
    static constexpr float DROP_HIGHLIGHT_EDGE_WIDTH = 6.0f;
    static constexpr Engine::Color DROP_HIGHLIGHT_EDGE{1.0f, 0.82f, 0.25f, 0.95f};
    static constexpr Engine::Color DROP_HIGHLIGHT_FILL{1.0f, 0.82f, 0.25f, 0.22f};

    // --- pacing (seconds): brisk enough that the game never seems to wait for itself
    // A turn is a small change: a short one reads as a snap, not as a pause.
    static constexpr float FLIP_ANIMATION_TIME = 0.15f;
    // A tapped card: long enough to follow where it went, short enough to keep up with the taps.
    static constexpr float TAP_FLIGHT_DURATION = 0.25f;
    // The deal: 28 launches two frames apart and a quick flight, about 1.2 s in all.
    static constexpr float DEAL_INTERVAL = 0.03f;
    static constexpr float DEAL_TRAVEL_TIME = 0.25f;
    // The finishing run: the first card leaves after a quarter of the longest interval (0.2 s), the
    // next gaps are 0.6, 0.4, then 0.2 s for every further card, so it never looks stuck.
    static constexpr float AUTO_WIN_MAX_TIME_BETWEEN_CARD = 0.8f;
    static constexpr float AUTO_WIN_MIN_TIME_BETWEEN_CARD = 0.2f;
    static constexpr float AUTO_WIN_TIME_BETWEEN_CARD_ACCELLERATION = 0.2f;
    // As long as the shortest gap, so that one card lands as the next one leaves.
    static constexpr float AUTO_WIN_TRAVEL_ANIMATION_DURATION = 0.2f;
    // Even a full board's finishing run is over by then.
    static constexpr float AUTO_WIN_MAX_RUN_SECONDS = 5.0f;

    // --- in-game bar
    static constexpr float BAR_HEIGHT = 128.0f;
    // Four buttons fit across the narrowest board (1048 units inside its padding).
    static constexpr float BAR_BUTTON_WIDTH = 250.0f;
    static constexpr float BAR_ICON_BUTTON_WIDTH = 150.0f;
    // What the labels need; the four still fit a board of 932 units (a 680-pixel safe area on an
    // 800 x 1400 window).
    static constexpr float BAR_BUTTON_MIN_WIDTH = 235.0f;
    static constexpr float BAR_ICON_BUTTON_MIN_WIDTH = 125.0f;
    static constexpr float BAR_BUTTON_HEIGHT = 104.0f;
    static constexpr float BAR_BUTTON_GAP = 12.0f;
    static constexpr float BAR_ICON_SIZE = 66.0f;
    static constexpr float BAR_ICON_TOP = 5.0f;
    static constexpr float BAR_CAPTION_FONT_SIZE = 25.0f;
    static constexpr float BAR_CAPTION_HEIGHT = 34.0f;
    static constexpr float BAR_CAPTION_BOTTOM = 3.0f;
    static constexpr Engine::Color BAR_ICON_ACCENT{0.96f, 0.76f, 0.22f, 1.0f};
    static constexpr float BAR_FONT_SIZE = 44.0f;
    // The bar's own captions, a little smaller so that five buttons fit a narrow phone.
    static constexpr float BAR_BUTTON_FONT_SIZE = 38.0f;
    static constexpr Engine::Color BAR_BUTTON_COLOR{0.05f, 0.20f, 0.11f, 0.82f};
    static constexpr Engine::Color BAR_BUTTON_EDGE{0.74f, 0.86f, 0.74f, 0.55f};
    static constexpr Engine::Color BAR_LABEL_COLOR{0.94f, 0.97f, 0.92f, 1.0f};

    // --- the "Abandon this game?" question: above the locker, over a dimmed board
    static constexpr int DIALOG_SORT_ORDER = 150;
    // The hint: a glowing frame round the cards to move, and a line saying what the move is.
    static constexpr float HINT_GLOW_OUTSET = 12.0f;
    static constexpr float HINT_GLOW_EDGE_WIDTH = 9.0f;
    static constexpr Engine::Color HINT_GLOW_EDGE{1.0f, 0.90f, 0.35f, 1.0f};
    static constexpr Engine::Color HINT_GLOW_FILL{1.0f, 0.92f, 0.45f, 0.20f};
    static constexpr float HINT_BANNER_HEIGHT = 84.0f;
    static constexpr float HINT_BANNER_FONT_SIZE = 40.0f;
    static constexpr Engine::Color HINT_BANNER_COLOR{0.03f, 0.12f, 0.07f, 0.88f};
    static constexpr Engine::Vector2 NOTICE_SIZE{920.0f, 600.0f};
    static constexpr float NOTICE_BUTTON_WIDTH = 800.0f;
    static constexpr Engine::Vector2 DIALOG_SIZE{920.0f, 360.0f};
    static constexpr float DIALOG_GAP = 48.0f;
    static constexpr float DIALOG_TITLE_HEIGHT = 96.0f;
    static constexpr float DIALOG_FONT_SIZE = 56.0f;
    static constexpr float DIALOG_BUTTON_WIDTH = 384.0f;
    static constexpr Engine::Color DIALOG_BACKDROP{0.0f, 0.0f, 0.0f, 0.45f};
    static constexpr Engine::Color DIALOG_COLOR{0.04f, 0.16f, 0.09f, 1.0f};
    static constexpr Engine::Color DIALOG_GO_AHEAD_COLOR{0.45f, 0.12f, 0.08f, 0.92f};

    // --- pools and managers
    static constexpr int CARD_VIEW_POOL_SIZE = 50;
    // Reserves of the win animations' trail cards, flat and 3D: enough for the busiest animation of
    // each kind (four runs of thirteen; six tails of eight), so that no play makes new ones.
    static constexpr int ANIMATION_CARD_POOL_SIZE = 56;
    static constexpr int CARD_3D_POOL_SIZE = 52;
    // Widths of the animated cards the pools make: canvas units, and units of the 3D stage.
    static constexpr float ANIMATION_CARD_WIDTH = 150.0f;
    static constexpr float CARD_3D_WIDTH = 1.6f;
    static constexpr int MAX_HANDICAP_LEVEL = 10;
    static constexpr int MIN_HANDICAP_LEVEL = 1;
    static constexpr int HANDICAP_STEP = 2;

    // --- pictures painted at window pixels: wait this long after the last size change, so that
    // dragging a window edge does not repaint on every step.
    static constexpr double REPAINT_SETTLE_SECONDS = 0.15;

    static constexpr bool Within(float value, float low, float high) { return value >= low && value <= high; }

    // The card width the layout gives a board of this width (the columns share it evenly).
    static constexpr float CardWidthFor(float boardWidth) {
        return (boardWidth - 2.0f * SIDE_PADDING - (COLUMN_COUNT - 1) * COLUMN_GAP) / COLUMN_COUNT;
    }
};

// Each value stays inside the range its class accepts.
static_assert(SceneValues::Within(SceneValues::FLIP_ANIMATION_TIME, 0.1f, 1.0f));
static_assert(SceneValues::Within(SceneValues::TAP_FLIGHT_DURATION, 0.0f, 5.0f));
static_assert(SceneValues::Within(SceneValues::DEAL_INTERVAL, 0.01f, 1.0f));
static_assert(SceneValues::Within(SceneValues::DEAL_TRAVEL_TIME, 0.01f, 1.0f));
static_assert(SceneValues::Within(SceneValues::AUTO_WIN_MAX_TIME_BETWEEN_CARD, 0.1f, 2.0f));
static_assert(SceneValues::Within(SceneValues::AUTO_WIN_MIN_TIME_BETWEEN_CARD, 0.1f, 2.0f));
static_assert(SceneValues::Within(SceneValues::AUTO_WIN_TIME_BETWEEN_CARD_ACCELLERATION, 0.0f, 1.0f));
static_assert(SceneValues::Within(SceneValues::AUTO_WIN_TRAVEL_ANIMATION_DURATION, 0.1f, 2.0f));

} // namespace Content
