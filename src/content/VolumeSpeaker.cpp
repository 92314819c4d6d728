/*
 * Asks the volume source on each update and swaps the icon's drawing function when the wave count
 * changes.
 */
#include "content/VolumeSpeaker.h"

#include "content/MenuIcons.h"
#include "ui/VolumeLabel.h"

namespace Content {

void VolumeSpeaker::Update() {
    IconPicture* icon = Target.Get();
    const std::optional<float> volume = Volume ? Volume() : std::nullopt;
    if (icon == nullptr || !volume) {
        return;
    }
    const int waves = Quorvel::UI::VolumeLabel::Waves(*volume);
    if (waves == shownWaves) {
        return;
    }
    shownWaves = waves;
    // Copied so that the closure holds no pointer to this behaviour.
    const Engine::Color color = Color;
    icon->Draw = [color, waves](Painter& painter, const PixelRect& box, float) {
        MenuIcons::Speaker(painter, box, color, waves);
    };
    icon->Repaint();
}

} // namespace Content
