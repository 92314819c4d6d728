/*
 * Holds the scene's presentation from Awake until the manager reports its start-up done, then
 * destroys itself; the held flag pairs that hold with a single release, whichever of Update or
 * OnDestroy lifts first.
 */
#include "view/StartupCurtain.h"

#include "engine/core/Scene.h"
#include "manager/GameManager.h"

namespace Quorvel::View {

void StartupCurtain::Awake() {
    held = true;
    GetScene().HoldPresentation();
}

void StartupCurtain::Update() {
    const Quorvel::Manager::GameManager* manager = Manager.Get();
    if (manager == nullptr || manager->StartupDone()) {
        Lift();
        GetScene().Destroy(*this);
    }
}

void StartupCurtain::OnDestroy() {
    Lift();
}

void StartupCurtain::Lift() {
    if (held) {
        held = false;
        GetScene().ReleasePresentation();
    }
}

} // namespace Quorvel::View
