#pragma once

#include <string_view>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "ui/ConfirmDialog.h"
#include "ui/LostNotice.h"

namespace Quorvel::Manager {
class HintManager;
}

namespace Content {

// The panels shown over the whole board: a question with two answers and the notice of a lost
// board. Each sits on a canvas of its own above the locker canvas, behind a dimmed backdrop that
// catches every press, and is built hidden.
struct DialogBuilder {
    static Quorvel::UI::ConfirmDialog& BuildQuestion(Engine::Scene& scene, std::string_view name,
                                                     std::string_view question, std::string_view goAhead,
                                                     std::string_view keep);
    static Quorvel::UI::LostNotice& BuildLostNotice(Engine::Scene& scene,
                                                    Engine::Ref<Quorvel::Manager::HintManager> hints);
};

} // namespace Content
