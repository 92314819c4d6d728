#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "ui/UnsavedProgressNotice.h"

namespace Quorvel::Manager {

// Writes changes that a refused save left staged (the database locked by another program, a full
// disk) once the store takes them again, so that a game left standing after its last move is still
// kept. Every save attempt happens between frames and returns at once.
class StagedSaveRetry final : public Engine::Behaviour {
public:
    // Seconds between two attempts while something is staged.
    float RetrySeconds = 1.0f;
    // Shown the first time a save is found refused (none: nothing is shown).
    Engine::Ref<Quorvel::UI::UnsavedProgressNotice> NoticeOnRefusal;

    int Attempts() const { return attempts; }

protected:
    void Update() override;

private:
    double nextAttempt = 0.0;
    int attempts = 0;
    bool noticeShown = false;
};

} // namespace Quorvel::Manager
