#pragma once

#include "content/BoardLayout.h"
#include "content/IconPicture.h"
#include "engine/core/Scene.h"

namespace Content {

// Builds the board's canvases and rectangles, portrait, inside the play zone:
//
//   board canvas (1080 x 1920 reference)
//     felt
//     play zone (fitted to the safe area by the game manager)
//       board frame (reference width, centred)
//         top row:  4 foundations | space | draw pile (fan of drawn cards, stock)
//         columns:  7 columns, cards hanging from the top, overlapping
//         bar:      "New game", "Undo", the collection, the sound
//         card sample (outside the layout, as wide as one column)
//     moving-cards layer (above everything on the board)
//   locker canvas (above the board; a full-screen pointer catcher, hidden)
//
// Sizes that depend on the card are given for a full-width board; the game manager sets the
// measured ones at start.
class BoardLayoutBuilder {
public:
    static BoardLayout Build(Engine::Scene& scene);

private:
    static void BuildTopRow(Engine::Scene& scene, Engine::SceneObject& frame, BoardLayout& layout);
    static void BuildColumns(Engine::Scene& scene, Engine::SceneObject& frame, BoardLayout& layout);
    static void BuildBar(Engine::Scene& scene, Engine::SceneObject& frame, BoardLayout& layout);
    static void BuildCardSample(Engine::Scene& scene, Engine::SceneObject& frame, BoardLayout& layout);
    static BoardLayout::BarButton BuildBarButton(Engine::Scene& scene, Engine::SceneObject& bar,
                                                 std::string_view name, std::string_view text,
                                                 float width = SceneValues::BAR_BUTTON_WIDTH);
    // A bar button with a drawn icon above a short caption.
    static BoardLayout::BarButton BuildIconBarButton(Engine::Scene& scene, Engine::SceneObject& bar,
                                                     std::string_view name, std::string_view caption,
                                                     IconPicture::Drawing icon);
    static void BuildLocker(Engine::Scene& scene, BoardLayout& layout);
    // A hidden frame just outside `stack`, drawn beneath the stack's cards.
    static Engine::SceneObject& BuildDropHighlight(Engine::Scene& scene, Engine::SceneObject& stack);
};

} // namespace Content
