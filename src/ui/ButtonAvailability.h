#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::UI {

// How long the game's input has been locked, counted by each control in its own frames. A lock
// shorter than SHOW_AFTER (a tapped card's flight) is not shown: the bar would blink at every move,
// and the locker takes the presses meanwhile anyway.
class LockWait {
public:
    static constexpr float SHOW_AFTER = 0.3f;

    // True once the lock of `manager` has held for longer than SHOW_AFTER; `deltaTime` is the
    // frame's step.
    bool Shown(const Quorvel::Manager::GameManager* manager, float deltaTime);

private:
    float held = 0.0f;
};

// Keeps a control honest: while the game's input is locked for a wait the player can see (the
// deal, the finishing run, an open dialog) it is not interactable and looks dimmed, and so while
// its own condition, when given, says a press would do nothing. Follows the lock counter every
// frame.
class ButtonAvailability final : public Engine::Behaviour {
public:
    // The game manager whose lock the control follows.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;
    Engine::Ref<Engine::Button> Target;
    // Dimmed with the button (the button dims only its face).
    Engine::Ref<Engine::Graphic> Caption;
    // Optional, dimmed with the caption: an icon button's picture.
    Engine::Ref<Engine::Graphic> Icon;
    // Empty: available whenever input is free.
    std::function<bool()> CanAct;

    // True while the game manager holds the input lock (false without a manager).
    static bool InputLocked(const Quorvel::Manager::GameManager* manager);
    // Sets the control's state and its caption's look.
    static void Apply(Engine::Button* button, Engine::Graphic* caption, bool available,
                      Engine::Graphic* icon = nullptr);

protected:
    void Update() override;

private:
    LockWait wait;
};

} // namespace Quorvel::UI
