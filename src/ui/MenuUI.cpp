/*
 * Keeps being open and holding the lock as separate flags, so CloseMenu gives back only what
 * OpenMenu took. The escape key goes through a named delayed call registered in Awake; CloseMenu
 * cancels it, so a stale call cannot close a menu that was reopened meanwhile.
 */
#include "ui/MenuUI.h"

#include "engine/core/Scene.h"
#include "engine/ui/Input.h"
#include "manager/GameManager.h"

namespace Quorvel::UI {

using Manager::GameManager;

void MenuUI::Awake() {
    RegisterOperation(CLOSE_OPERATION, [this] {
        if (isOpen) {
            CloseMenu();
        }
    });
}

void MenuUI::OpenMenu() {
    if (!holdsLock) {
        if (GameManager* manager = GameManager::Instance()) {
            manager->Lock();
            // Set only when a lock was taken: a menu opened without a game manager releases
            // nothing when it closes.
            holdsLock = true;
        }
    }
    isOpen = true;
    Object().SetActive(true);
}

void MenuUI::CloseMenu() {
    if (holdsLock) {
        holdsLock = false;
        if (GameManager* manager = GameManager::Instance()) {
            manager->Unlock();
        }
    }
    isOpen = false;
    CancelInvoke(CLOSE_OPERATION);
    Object().SetActive(false);
}

void MenuUI::ShowBackdrop(const Engine::Ref<Engine::RectTransform>& backdrop, bool shown) {
    if (Engine::RectTransform* rect = backdrop.Get()) {
        rect->Object().SetActive(shown);
    }
}

void MenuUI::Update() {
    if (isOpen && GetScene().GetInput().GetKeyDown(Engine::Key::Escape) && ClosesOnEscape() &&
        !IsInvoking(CLOSE_OPERATION)) {
        Invoke(CLOSE_OPERATION, 0.0f);
    }
}

} // namespace Quorvel::UI
