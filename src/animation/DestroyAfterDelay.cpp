/*
 * Waits Delay seconds in a routine, destroys its own object and then reports that object to the
 * win animation manager, or logs a warning when there is no manager.
 */
#include "animation/DestroyAfterDelay.h"

#include "engine/core/Scene.h"
#include "manager/WinAnimationManager.h"
#include "platform/Log.h"

namespace Quorvel::Animation {

void DestroyAfterDelay::Start() {
    StartRoutine(Run());
}

Engine::Routine DestroyAfterDelay::Run() {
    co_await Engine::Seconds(Delay);
    GetScene().Destroy(Object());
    if (Manager::WinAnimationManager* manager = Manager::WinAnimationManager::Instance()) {
        manager->OnAnimationEnded(Object());
    } else {
        Platform::Log::Warning("DestroyAfterDelay.Run - no win animation manager");
    }
}

} // namespace Quorvel::Animation
