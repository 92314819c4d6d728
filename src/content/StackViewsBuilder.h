#pragma once

#include <array>
#include <memory>

#include "content/BoardLayout.h"
#include "content/SceneValues.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "view/AceCardStackView.h"
#include "view/BotCardStackView.h"
#include "view/DrawCardStackView.h"

namespace Content {

// Puts the stack views on the board's places: a foundation view with its two fixed card views on
// each foundation, a column view on each column, the draw pile view on the draw pile with the
// stock pictures bound to the draw.
class StackViewsBuilder {
public:
    struct Views {
        std::array<Engine::Ref<Quorvel::View::AceCardStackView>, SceneValues::FOUNDATION_COUNT> Foundations;
        std::array<Engine::Ref<Quorvel::View::BotCardStackView>, SceneValues::COLUMN_COUNT> Columns;
        Engine::Ref<Quorvel::View::DrawCardStackView> DrawPile;
    };

    static Views Build(Engine::Scene& scene, const BoardLayout& layout,
                       const std::shared_ptr<const Engine::Template>& cardView);

private:
    static Quorvel::View::AceCardStackView& BuildFoundation(Engine::Scene& scene,
                                                            const BoardLayout::Foundation& place,
                                                            const Engine::Template& cardView);
    static Quorvel::View::BotCardStackView& BuildColumn(const BoardLayout::Column& place);
    static Quorvel::View::DrawCardStackView& BuildDrawPile(const BoardLayout::DrawPile& place);
};

} // namespace Content
