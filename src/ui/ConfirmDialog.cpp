#include "ui/ConfirmDialog.h"

namespace Quorvel::UI {

void ConfirmDialog::Listen() {
    Engine::Ref<ConfirmDialog> self(this);
    if (Engine::Button* button = GoAheadButton.Get()) {
        button->OnClick().AddListener([self] {
            if (self) {
                self->GoAhead();
            }
        });
    }
    if (Engine::Button* button = KeepButton.Get()) {
        button->OnClick().AddListener([self] {
            if (self) {
                self->Keep();
            }
        });
    }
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
