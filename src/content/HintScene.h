#pragma once

#include "content/BoardLayout.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "manager/HintManager.h"
#include "ui/LostNotice.h"

namespace Content {

// The hint: its manager, the glowing frame round the cards it points at, the line of text that
// says the move, the "no way to win" notice, and the bar's Hint button bound to it.
class HintScene {
public:
    struct Parts {
        Engine::Ref<Quorvel::Manager::HintManager> Manager;
        Engine::Ref<Quorvel::UI::LostNotice> Notice;
    };

    // `game` is the game manager the Hint button and the notice work with; `back` closes the notice.
    static Parts Build(Engine::Scene& scene, const BoardLayout& layout,
                       const Engine::Ref<Quorvel::Manager::GameManager>& game,
                       const Engine::Ref<Quorvel::UI::BackRouter>& back);
};

} // namespace Content
