/*
 * Turns a slider's value into text and a wave count, both from one rounded percentage so that they
 * agree on what is silent.
 */
#include "ui/VolumeLabel.h"

#include <algorithm>
#include <cmath>

namespace Quorvel::UI {

namespace {

// The volume in whole percent, 0 for a value that is not a number.
long Percent(float volume) {
    if (!std::isfinite(volume)) {
        return 0;
    }
    // 0.004 rounds to 0 and reads "Off", while 0.006 becomes 1.
    return std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f);
}

} // namespace

std::string VolumeLabel::Text(float volume) {
    const long percent = Percent(volume);
    return percent == 0 ? std::string("Off") : std::to_string(percent) + " %";
}

int VolumeLabel::Waves(float volume) {
    const long percent = Percent(volume);
    // The limit applies after rounding: 0.504 is 50 and gets one wave, 0.506 is 51 and gets two.
    return percent == 0 ? 0 : percent <= 50 ? 1 : 2;
}

void VolumeLabel::Update() {
    const Engine::Slider* slider = Source.Get();
    Engine::Label* label = Target.Get();
    if (slider == nullptr || label == nullptr) {
        return;
    }
    std::string text = Text(slider->Value());
    if (text != label->Text()) {
        label->SetText(text);
    }
}

} // namespace Quorvel::UI
