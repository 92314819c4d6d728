#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "engine/ui/Label.h"

namespace Quorvel::Manager {
class GameManager;
}

// A developer's panel: whether the current game is won, can no longer be won or can be finished
// automatically, and buttons to dump the game to the log, start a new game, play the celebration
// at once and reset the profile. Exists once; a second panel removes its object. Without a game
// manager (or a game) the actions do nothing, with a warning line.
class DebugCanvas final : public Engine::Behaviour, public Engine::SingleInstance<DebugCanvas> {
public:
    static constexpr const char* GAME_IS_WON = "Game is won";
    static constexpr const char* CANNOT_WIN = "Cannot win game";
    static constexpr const char* CAN_AUTO_WIN = "Can Auto win Game";

    // Set in the scene.
    Engine::Ref<Engine::Label> GameStatus;
    // The game manager the panel shows and acts on.
    Engine::Ref<Quorvel::Manager::GameManager> Manager;

    void ShowGameLog();
    void StartNewGame();
    void FakeNewGame();
    void ClearPlayerProfile();
    // The status line; the game manager calls it after it has performed a move.
    void UpdateStatus();

protected:
    // Claims the single instance, or removes its object.
    void Awake() override;
    void OnDestroy() override;

private:
    // The manager, or nullptr with a warning line that names the operation.
    Quorvel::Manager::GameManager* ManagerFor(const char* operation) const;
};
