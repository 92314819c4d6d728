/*
 * Works out each frame whether an undo is possible and passes the answer to ButtonAvailability.
 */
#include "ui/UndoButtonState.h"

#include "controller/DrawMove.h"
#include "controller/Game.h"
#include "manager/GameManager.h"
#include "ui/ButtonAvailability.h"

namespace Quorvel::UI {

bool UndoButtonState::CanUndo(const Quorvel::Controller::Game* game) {
    if (game == nullptr || game->IsWon()) {
        return false;
    }
    const auto& moves = game->PlayerMoves();
    if (moves.empty()) {
        return false;
    }
    // One Draw alone gives false; any other single move, or a draw followed by another move, gives
    // true.
    return moves.size() > 1 || moves.front()->Kind() != Quorvel::Model::PlayerMoveKind::Draw;
}

void UndoButtonState::Update() {
    if (Target) {
        const Quorvel::Manager::GameManager* manager = Manager.Get();
        // Shown stands first so that it gets the frame's time on every update, even without a
        // game.
        const bool can =
            !wait.Shown(manager, DeltaTime()) && CanUndo(manager != nullptr ? manager->Game() : nullptr);
        ButtonAvailability::Apply(Target.Get(), Caption.Get(), can);
    }
}

} // namespace Quorvel::UI
