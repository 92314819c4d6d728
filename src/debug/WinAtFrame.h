#pragma once

#include <cstdint>

#include "engine/core/Behaviour.h"

// A debugging aid for checks from outside the program: at frame Frame the win celebration plays
// as if the game had just been won (the game manager's FakeGameWin, as the debug panel's button
// does); the game itself is not changed.
class WinAtFrame final : public Engine::Behaviour {
public:
    std::int64_t Frame = 1;

protected:
    void Update() override;

private:
    bool done = false;
};
