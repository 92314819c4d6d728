#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "ui/ButtonAvailability.h"

namespace Quorvel::Controller {
class Game;
}

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::UI {

// Dims the undo button while an undo would change nothing: no game, a won game, no move, or only
// the game's one draw (which stays in effect); and, like every bar control, while input has been
// locked for a wait the player can see (see LockWait).
class UndoButtonState final : public Engine::Behaviour {
public:
    // The game manager whose game and lock the button follows.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;
    Engine::Ref<Engine::Button> Target;
    // Dimmed with the button (the button dims only its face).
    Engine::Ref<Engine::Graphic> Caption;

    static bool CanUndo(const Quorvel::Controller::Game* game);

protected:
    void Update() override;

private:
    LockWait wait;
};

} // namespace Quorvel::UI
