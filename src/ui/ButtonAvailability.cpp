/*
 * Disables and dims a control while its own condition refuses or the input lock has outlasted a
 * short grace time.
 */
#include "ui/ButtonAvailability.h"

#include "manager/GameManager.h"

namespace Quorvel::UI {

bool ButtonAvailability::InputLocked(const Quorvel::Manager::GameManager* manager) {
    return manager != nullptr && manager->IsLocked();
}

void ButtonAvailability::Apply(Engine::Button* button, Engine::Graphic* caption, bool available,
                               Engine::Graphic* icon) {
    if (button != nullptr) {
        button->SetInteractable(available);
    }
    for (Engine::Graphic* graphic : {caption, icon}) {
        if (graphic != nullptr) {
            graphic->SetStateTint(available ? Engine::Color::White() : Engine::Button::DISABLED_TINT);
        }
    }
}

bool LockWait::Shown(const Quorvel::Manager::GameManager* manager, float deltaTime) {
    // One unlocked frame restarts the count. With steps of 0.125 s the lock shows on the third
    // locked frame, at 0.375.
    held = ButtonAvailability::InputLocked(manager) ? held + deltaTime : 0.0f;
    return held > SHOW_AFTER;
}

void ButtonAvailability::Update() {
    // Shown stands first so that the wait is counted even while CanAct refuses.
    Apply(Target.Get(), Caption.Get(), !wait.Shown(Manager.Get(), DeltaTime()) && (!CanAct || CanAct()),
          Icon.Get());
}

} // namespace Quorvel::UI
