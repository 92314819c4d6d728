#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace Quorvel::UI {

// Shows a 0-to-1 slider's value as a percentage ("80 %", "Off"), following it as it moves.
class VolumeLabel final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Slider> Source;
    Engine::Ref<Engine::Label> Target;

    static std::string Text(float volume);
    // The waves of a speaker showing the volume: 0 when muted, 1 up to half the range, 2 above.
    static int Waves(float volume);

protected:
    void Update() override;
};

} // namespace Quorvel::UI
