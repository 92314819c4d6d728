#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Routine.h"

namespace Quorvel::Animation {

// Destroys its own object a while after it starts, then ends the win animation.
class DestroyAfterDelay final : public Engine::Behaviour {
public:
    // Seconds (0 to 999).
    float Delay = 1.0f;

protected:
    void Start() override;

private:
    Engine::Routine Run();
};

} // namespace Quorvel::Animation
