/*
 * Opens and closes a menu while keeping three things in step: the input lock, the visible object
 * and the back handler. Both methods can be called repeatedly, because the lock flag and the
 * router's own record show what is already held. Without a game manager the menu still opens, just
 * without a lock.
 */
#include "ui/MenuUI.h"

#include "manager/GameManager.h"

namespace Quorvel::UI {

using Manager::GameManager;

void MenuUI::OpenMenu() {
    if (!holdsLock) {
        if (GameManager* manager = GameManager::Instance()) {
            manager->Lock();
            holdsLock = true;
        }
    }
    isOpen = true;
    Object().SetActive(true);
    if (BackRouter* router = Router.Get(); router != nullptr && !router->Holds(backHandler)) {
        // Back goes through the virtual CloseMenu, so a derived menu's own closing steps run too.
        backHandler = router->Push(*this, [this] {
            if (!isOpen) {
                return false;
            }
            CloseMenu();
            return true;
        });
    }
}

void MenuUI::CloseMenu() {
    if (holdsLock) {
        holdsLock = false;
        if (GameManager* manager = GameManager::Instance()) {
            manager->Unlock();
        }
    }
    isOpen = false;
    Object().SetActive(false);
    if (BackRouter* router = Router.Get()) {
        router->Remove(backHandler);
    }
}

void MenuUI::ShowBackdrop(const Engine::Ref<Engine::RectTransform>& backdrop, bool shown) {
    if (Engine::RectTransform* rect = backdrop.Get()) {
        rect->Object().SetActive(shown);
    }
}

} // namespace Quorvel::UI
