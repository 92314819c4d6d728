/*
 * Looks up the game manager on each call and keeps no pointer, so callers get its current profile
 * and must handle null.
 */
#include "ui/MenuProfile.h"

#include "controller/PlayerProfile.h"
#include "manager/GameManager.h"

namespace Quorvel::UI {

using Manager::GameManager;

Controller::PlayerProfile* MenuProfile::Current() {
    const GameManager* manager = GameManager::Instance();
    return manager != nullptr ? manager->PlayerProfile() : nullptr;
}

void MenuProfile::Save() {
    if (GameManager* manager = GameManager::Instance()) {
        manager->SavePlayerProfile();
    }
}

} // namespace Quorvel::UI
