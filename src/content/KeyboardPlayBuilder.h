#pragma once

#include "content/BoardLayout.h"
#include "content/CelebrationScene.h"
#include "content/HintScene.h"
#include "content/ManagersBuilder.h"
#include "content/MenusBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "ui/KeyboardPlay.h"

namespace Content {

// Keyboard play for the board scene: the focus's outline on an overlay canvas above every other
// one, and the keys bound to the bar's buttons, the stock, the questions' answers and the win
// popup.
class KeyboardPlayBuilder {
public:
    // Above the menus, the questions and the celebration.
    static constexpr int FOCUS_SORT_ORDER = 1000;
    // The outline, in canvas units.
    static constexpr float EDGE_WIDTH = 7.0f;
    static constexpr float CORNER_RADIUS = 18.0f;

    static Engine::Ref<Quorvel::UI::KeyboardPlay> Build(Engine::Scene& scene, const BoardLayout& layout,
                                                        const ManagersBuilder::Managers& managers,
                                                        const HintScene::Parts& hints,
                                                        const CelebrationScene::Parts& celebration,
                                                        const MenusBuilder::Menus& menus);
};

} // namespace Content
