/*
 * Passes a debug panel's actions on to the game manager and shows the state of its game on a
 * label. Each action gets the manager through ManagerFor, which logs the operation's name when
 * there is none, and the action then ends.
 */
#include "debug/DebugCanvas.h"

#include "controller/Game.h"
#include "engine/core/Scene.h"
#include "manager/GameManager.h"
#include "platform/Log.h"

using Quorvel::Manager::GameManager;

GameManager* DebugCanvas::ManagerFor(const char* operation) const {
    GameManager* manager = Manager.Get();
    if (manager == nullptr) {
        Platform::Log::Warning(std::string("DebugCanvas.") + operation + " - no game manager");
    }
    return manager;
}

void DebugCanvas::Awake() {
    // A panel that cannot claim the instance returns before its root is marked persistent.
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
    GameManager* manager = ManagerFor("ShowGameLog");
    // A manager without a game ends this silently; only a missing manager is logged.
    if (manager != nullptr && manager->Game() != nullptr) {
        manager->Game()->ShowDebug();
    }
}

void DebugCanvas::StartNewGame() {
    if (GameManager* manager = ManagerFor("StartNewGame")) {
        manager->StartNewGame();
    }
}

void DebugCanvas::FakeNewGame() {
    if (GameManager* manager = ManagerFor("FakeNewGame")) {
        manager->FakeGameWin();
    }
}

void DebugCanvas::ClearPlayerProfile() {
    if (GameManager* manager = ManagerFor("ClearPlayerProfile")) {
        manager->ClearPlayerProfile();
    }
}

void DebugCanvas::UpdateStatus() {
    Engine::Label* label = GameStatus.Get();
    if (label == nullptr) {
        return;
    }
    // Cleared first, so no old status stays when there is no game or no case below applies.
    label->SetText("");
    GameManager* manager = ManagerFor("UpdateStatus");
    const Quorvel::Controller::Game* game = manager != nullptr ? manager->Game() : nullptr;
    if (game == nullptr) {
        return;
    }
    // The first match decides: a won game shows GAME_IS_WON without the other two being asked.
    if (game->IsWon()) {
        label->SetText(GAME_IS_WON);
    } else if (game->CannotWin()) {
        label->SetText(CANNOT_WIN);
    } else if (game->CanAutoWin()) {
        label->SetText(CAN_AUTO_WIN);
    }
}
