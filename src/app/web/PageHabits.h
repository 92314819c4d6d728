#pragma once

#include "engine/core/Behaviour.h"

namespace App {

// Keeps the phone's screen awake while a deal, a finishing run or a celebration plays, and lets
// it sleep as soon as none does: tells the page (Module.tavorineWakeLock) each time that changes.
// The page asks the browser for the lock where it offers one and gives it back when hidden.
class WakeLockWatch final : public Engine::Behaviour {
public:
    // Seconds between two looks while the lock is wanted, so that the end of a show is seen even
    // when its last frame comes before this one's.
    static constexpr double RECHECK_SECONDS = 0.25;

    bool Wanted() const { return wanted; }

protected:
    void Update() override;

private:
    bool wanted = false;
};

} // namespace App
