#pragma once

#include "platform/Services.h"

namespace Content {

// The sound of a won game, made in code like the card sounds: four bell-like notes rising through
// a major chord, each ringing on under the next, with a soft shimmer at the end.
class WinChime {
public:
    static constexpr int SAMPLE_RATE = 44100;
    static constexpr float LENGTH_SECONDS = 1.6f;

    static Platform::AudioClip Render();
};

} // namespace Content
