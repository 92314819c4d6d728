#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace Quorvel::Manager {
class GameManager;
}

// A debugging aid for checks from outside the program: at frame Frame the win celebration plays
// as if the game had just been won (the game manager's FakeGameWin, as the debug panel's button
// does); the game itself is not changed.
class WinAtFrame final : public Engine::Behaviour {
public:
    std::int64_t Frame = 1;
    // Whose win is faked.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;

protected:
    void Update() override;

private:
    bool done = false;
};
