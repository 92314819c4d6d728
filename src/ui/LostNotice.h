#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/ModalPanel.h"

namespace Quorvel::Manager {
class HintManager;
}

namespace Quorvel::UI {

// "No way to win from here": a calm panel over the board with two ways on, back to the last
// position proved winnable (when undo can reach one) and a new game. While shown it holds the
// game's input lock and is on the back router's stack: back closes it and leaves the board as it
// is.
class LostNotice final : public ModalPanel {
public:
    Engine::Ref<Engine::Button> BackButton;
    Engine::Ref<Engine::Button> NewGameButton;
    Engine::Ref<Quorvel::Manager::HintManager> Hints;

    // Answers the buttons' presses.
    void Listen();
    void Show();
    void Back();
    void NewGame();
};

} // namespace Quorvel::UI
