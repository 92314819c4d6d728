/*
 * Polls the slider on each update and rewrites the label only when the formatted text differs.
 */
#include "content/VolumeLabel.h"

#include <algorithm>
#include <cmath>

namespace Content {

std::string VolumeLabel::Text(float volume) {
    if (!std::isfinite(volume)) {
        volume = 0.0f;
    }
    // Rounding comes before the zero test, so 0.004 reads "Off" while 0.006 reads "1 %".
    const long percent = std::lround(std::clamp(volume, 0.0f, 1.0f) * 100.0f);
    return percent == 0 ? std::string("Off") : std::to_string(percent) + " %";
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

} // namespace Content
