/*
 * Claims the single instance on creation; a component whose claim fails destroys itself alone.
 */
#include "manager/SkinManager.h"

#include "engine/core/Scene.h"

namespace Quorvel::Manager {

void SkinManager::Awake() {
    if (!ClaimInstance(this)) {
        GetScene().Destroy(*this);
    }
}

void SkinManager::OnDestroy() {
    ReleaseInstance(this);
}

} // namespace Quorvel::Manager
