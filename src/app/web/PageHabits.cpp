/*
 * Tells the page whether the screen should stay awake, judged by the animations running on the
 * board. Update compares the present state with the last one sent, so the page and the log hear
 * only of changes.
 */
#include "app/web/PageHabits.h"

#include <emscripten.h>

#include "engine/core/Scene.h"
#include "manager/AnimationCanvas.h"
#include "manager/GameManager.h"
#include "manager/WinAnimationManager.h"
#include "platform/Log.h"
#include "view/AutoWinAnimation.h"
#include "view/GameDistributionAnimation.h"

// clang-format off
EM_JS(void, tavorine_wake_lock, (int wanted), {
    if (Module.tavorineWakeLock) {
        // A page that does not define this hook is left alone.
        Module.tavorineWakeLock(wanted !== 0);
    }
});
// clang-format on

namespace App {

namespace {

bool ShowPlaying() {
    using Quorvel::Manager::GameManager;
    using Quorvel::Manager::WinAnimationManager;
    // Managers and their animations can be absent, so each is tested before it is asked.
    if (const GameManager* manager = GameManager::Instance()) {
        if (manager->StartingAnimation && manager->StartingAnimation->IsRunning()) {
            return true;
        }
        if (manager->AutoWinAnimation && manager->AutoWinAnimation->AnimationStarted()) {
            return true;
        }
    }
    const WinAnimationManager* celebration = WinAnimationManager::Instance();
    return celebration != nullptr && celebration->AnimationCanvas &&
           celebration->AnimationCanvas->IsPlaying();
}

} // namespace

void WakeLockWatch::Update() {
    const bool playing = ShowPlaying();
    if (playing != wanted) {
        wanted = playing;
        Platform::Log::Info(wanted ? "App.WakeLockWatch - screen kept awake"
                                   : "App.WakeLockWatch - screen may sleep");
        tavorine_wake_lock(wanted ? 1 : 0);
    }
    if (wanted) {
        // Asked for only during a show, so this watch requests no frames on a quiet board.
        GetScene().RequestFrameAt(Time() + RECHECK_SECONDS);
    }
}

} // namespace App
