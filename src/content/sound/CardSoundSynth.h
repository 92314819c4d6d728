#pragma once

#include "content/sound/CardSoundShape.h"
#include "platform/Services.h"

namespace Content {

// Renders card sound shapes into 16-bit mono clips.
class CardSoundSynth {
public:
    static constexpr int SAMPLE_RATE = 44100;
    // Longer shapes are cut: these are one-shot effects.
    static constexpr float MAX_LENGTH_SECONDS = 2.0f;

    static Platform::AudioClip Render(const CardSoundShape& shape);
};

} // namespace Content
