/*
 * Keeps one pending action while the question is shown; going ahead runs it, while the keep button
 * and back both drop it.
 */
#include "ui/ConfirmDialog.h"

namespace Quorvel::UI {

void ConfirmDialog::Listen() {
    Answer(GoAheadButton.Get(), &ConfirmDialog::GoAhead);
    Answer(KeepButton.Get(), &ConfirmDialog::Keep);
}

void ConfirmDialog::Ask(std::function<void()> goAhead) {
    if (IsShown()) {
        return;
    }
    pending = std::move(goAhead);
    Open([this] { Keep(); });
}

void ConfirmDialog::GoAhead() {
    if (!IsShown()) {
        return;
    }
    // Moved out before it runs, so that the action itself may ask a new question.
    std::function<void()> action = std::move(pending);
    pending = nullptr;
    Hide();
    if (action) {
        action();
    }
}

void ConfirmDialog::Keep() {
    if (!IsShown()) {
        return;
    }
    pending = nullptr;
    Hide();
}

} // namespace Quorvel::UI
