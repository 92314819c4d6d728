/*
 * Passes the panel's buttons on to the game manager and writes the state of its game into a label.
 * Every action looks the manager up again through Manager(), so the panel keeps no pointer to it
 * between calls.
 */
#include "debug/DebugCanvas.h"

#include "controller/Game.h"
#include "engine/core/Scene.h"
#include "manager/GameManager.h"
#include "platform/Log.h"

using Quorvel::Manager::GameManager;

namespace {

// Callers must check for null; the operation's name only serves the warning line.
GameManager* Manager(const char* operation) {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) {
        Platform::Log::Warning(std::string("DebugCanvas.") + operation + " - no game manager");
    }
    return manager;
}

} // namespace

void DebugCanvas::Awake() {
    if (!ClaimInstance(this)) {
        GetScene().Destroy(Object());
        return;
    }
    Object().Root().MarkPersistent();
}

void DebugCanvas::OnDestroy() {
    ReleaseInstance(this);
}

void DebugCanvas::ShowGameLog() {
    GameManager* manager = Manager("ShowGameLog");
    // Only a missing manager is logged; a manager without a game is passed over silently.
    if (manager != nullptr && manager->Game() != nullptr) {
        manager->Game()->ShowDebug();
    }
}

void DebugCanvas::StartNewGame() {
    if (GameManager* manager = Manager("StartNewGame")) {
        manager->StartNewGame();
    }
}

void DebugCanvas::FakeNewGame() {
    if (GameManager* manager = Manager("FakeNewGame")) {
        manager->FakeGameWin();
    }
}

void DebugCanvas::ClearPlayerProfile() {
    if (GameManager* manager = Manager("ClearPlayerProfile")) {
        manager->ClearPlayerProfile();
    }
}

void DebugCanvas::UpdateStatus() {
    Engine::Label* label = GameStatus.Get();
    if (label == nullptr) {
        return;
    }
    // Emptied first, so that no old status survives the early return or a game in none of the
    // three states.
    label->SetText("");
    GameManager* manager = Manager("UpdateStatus");
    const Quorvel::Controller::Game* game = manager != nullptr ? manager->Game() : nullptr;
    if (game == nullptr) {
        return;
    }
    // The order sets the priority: a won game shows as won whatever the other two checks would
    // say.
    if (game->IsWon()) {
        label->SetText(GAME_IS_WON);
    } else if (game->CannotWin()) {
        label->SetText(CANNOT_WIN);
    } else if (game->CanAutoWin()) {
        label->SetText(CAN_AUTO_WIN);
    }
}
