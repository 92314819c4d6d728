/*
 * Offers the step back only when the hint manager has a winnable step, and hides the panel before
 * acting on either answer.
 */
#include "ui/LostNotice.h"

#include "manager/GameManager.h"
#include "manager/HintManager.h"

namespace Quorvel::UI {

void LostNotice::Listen() {
    Answer(BackButton.Get(), &LostNotice::Back);
    Answer(NewGameButton.Get(), &LostNotice::NewGame);
}

void LostNotice::Show() {
    // Opening twice would push a second back handler and lose the id of the first.
    if (IsShown()) {
        return;
    }
    if (Engine::Button* back = BackButton.Get()) {
        const Quorvel::Manager::HintManager* hints = Hints.Get();
        back->Object().SetActive(hints != nullptr && hints->LastWinnableStep().has_value());
    }
    Open([this] { Hide(); });
}

void LostNotice::Back() {
    if (!IsShown()) {
        return;
    }
    // Hiding first gives the input lock back before the position changes.
    Hide();
    if (Quorvel::Manager::HintManager* hints = Hints.Get()) {
        hints->BackToLastWinnable();
    }
}

void LostNotice::NewGame() {
    if (!IsShown()) {
        return;
    }
    Hide();
    if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
        manager->StartNewGame();
    }
}

} // namespace Quorvel::UI
