/*
 * Ties a panel's visibility to one count of the input lock and one back handler, both taken in
 * Open and returned in Hide. Whether it is shown is read from the content object itself, not from
 * a separate flag.
 */
#include "ui/ModalPanel.h"

#include "manager/GameManager.h"

namespace Quorvel::UI {

bool ModalPanel::IsShown() const {
    const Engine::SceneObject* content = Content.Get();
    return content != nullptr && content->ActiveSelf();
}

void ModalPanel::Open(std::function<void()> onBack) {
    if (Quorvel::Manager::GameManager* manager = Manager.Get(); manager != nullptr && !holdsLock) {
        manager->Lock();
        holdsLock = true;
    }
    if (Engine::SceneObject* content = Content.Get()) {
        content->SetActive(true);
    }
    if (BackRouter* router = Router.Get()) {
        // The handler reports false if the content was hidden by other means, and then leaves
        // onBack uncalled.
        backHandler = router->Push(*this, [this, onBack = std::move(onBack)] {
            if (!IsShown()) {
                return false;
            }
            onBack();
            return true;
        });
    }
}

void ModalPanel::Hide() {
    if (BackRouter* router = Router.Get()) {
        router->Remove(backHandler);
    }
    if (Engine::SceneObject* content = Content.Get()) {
        content->SetActive(false);
    }
    ReleaseLock();
}

void ModalPanel::OnDestroy() {
    // A panel destroyed while shown would otherwise leave the game locked.
    ReleaseLock();
}

void ModalPanel::ReleaseLock() {
    // Hide followed by destruction gets here twice; the flag keeps the count from being returned
    // twice.
    if (!holdsLock) {
        return;
    }
    holdsLock = false;
    if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
        manager->Unlock();
    }
}

} // namespace Quorvel::UI
