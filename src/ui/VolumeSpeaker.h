#pragma once

#include <functional>
#include <optional>

#include "engine/core/Behaviour.h"

namespace Quorvel::UI {

// Keeps a speaker icon true to a volume: crossed out when off, one or two waves otherwise
// (VolumeLabel::Waves), painted again only when that changes.
class VolumeSpeaker final : public Engine::Behaviour {
public:
    // The volume to show, from 0 to 1; nothing is shown while it gives none.
    std::function<std::optional<float>()> Volume;
    // Paints the icon with that many waves (0: crossed out).
    std::function<void(int waves)> Paint;

    // The waves drawn now, -1 before the first drawing.
    int ShownWaves() const { return shownWaves; }

protected:
    void Update() override;

private:
    int shownWaves = -1;
};

} // namespace Quorvel::UI
