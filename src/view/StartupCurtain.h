#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Quorvel::Manager {
class GameManager;
}

namespace Quorvel::View {

// Keeps the window from showing the board until the game manager's start-up has put the whole
// board together (the game restored or dealt, the stacks drawn), so that the first picture on
// screen is the board and not its empty places. The start-up still takes its frames one by one.
class StartupCurtain : public Engine::Behaviour {
public:
    // The game manager whose start-up the curtain waits for; without one it lifts at once.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Lift();

    bool held = false;
};

} // namespace Quorvel::View
