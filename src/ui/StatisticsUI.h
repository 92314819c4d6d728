#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"
#include "ui/MenuUI.h"

namespace Quorvel::UI {

// The statistics panel: the player's figures and a picture of the latest games. What it shows is
// filled in by the scene's Fill each time it opens and after a reset.
class StatisticsUI final : public MenuUI {
public:
    // --- set in the scene; any may be missing
    Engine::Ref<Engine::RectTransform> Gradient;
    std::function<void()> Fill;

    void OpenMenu() override;
    void CloseMenu() override;
    // Shows the current figures again.
    void Refresh();
};

} // namespace Quorvel::UI
