#pragma once

#include <functional>

#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "ui/ModalPanel.h"

namespace Quorvel::UI {

// A question with two answers, drawn over the whole board: a dimmed backdrop that catches every
// press, a panel with the question, a button that goes ahead and one that keeps things as they are.
// While it is shown it holds the game's input lock, so that nothing on the board (nor the escape
// key's undo) acts behind it. While shown it is on the back router's stack: back answers "keep".
class ConfirmDialog final : public ModalPanel {
public:
    Engine::Ref<Engine::Button> GoAheadButton;
    Engine::Ref<Engine::Button> KeepButton;
    Engine::Ref<Engine::Label> Question;

    // Answers the buttons' presses.
    void Listen();
    // Shows the dialog; `goAhead` runs once the player says so, after the dialog has closed and
    // given the lock back. A second question while one is shown is ignored.
    void Ask(std::function<void()> goAhead);
    void GoAhead();
    void Keep();

private:
    std::function<void()> pending;
};

} // namespace Quorvel::UI
