/*
 * Asks Volume each frame and calls Paint when the wave count changes; without a volume the last
 * icon stays.
 */
#include "ui/VolumeSpeaker.h"

#include "ui/VolumeLabel.h"

namespace Quorvel::UI {

void VolumeSpeaker::Update() {
    const std::optional<float> volume = Volume ? Volume() : std::nullopt;
    if (!Paint || !volume) {
        return;
    }
    const int waves = VolumeLabel::Waves(*volume);
    if (waves == shownWaves) {
        return;
    }
    shownWaves = waves;
    Paint(waves);
}

} // namespace Quorvel::UI
