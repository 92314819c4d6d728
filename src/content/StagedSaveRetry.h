#pragma once

#include "engine/core/Behaviour.h"

namespace Content {

// Writes changes that a refused save left staged (the database locked by another program, a full
// disk) once the store takes them again, so that a game left standing after its last move is still
// kept. Every save attempt happens between frames and returns at once.
class StagedSaveRetry final : public Engine::Behaviour {
public:
    // Seconds between two attempts while something is staged.
    float RetrySeconds = 1.0f;

    int Attempts() const { return attempts; }

protected:
    void Update() override;

private:
    double nextAttempt = 0.0;
    int attempts = 0;
};

} // namespace Content
