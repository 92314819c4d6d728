#pragma once

#include <string>

#include "content/IconPicture.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/ui/Label.h"
#include "engine/ui/Slider.h"

namespace Content {

// Shows a 0-to-1 slider's value as a percentage ("80 %", "Off"), and as the number of waves of a
// speaker icon, following it as it moves.
class VolumeLabel final : public Engine::Behaviour {
public:
    Engine::Ref<Engine::Slider> Source;
    Engine::Ref<Engine::Label> Target;
    // Optional; drawn with MenuIcons::Speaker in IconColor.
    Engine::Ref<IconPicture> Speaker;
    Engine::Color IconColor = Engine::Color::White();

    static std::string Text(float volume);
    // 0 when muted, 1 up to half the range, 2 above.
    static int Waves(float volume);

protected:
    void Update() override;

private:
    int shownWaves = -1;
};

} // namespace Content
