#pragma once

#include <string>

#include "platform/Services.h"

// A clip made playable on the audio output: what the sound manager's lists hold.
struct SoundClip {
    std::string Name;
    // The output's handle; -1 plays nothing.
    int Handle = -1;

    // Hands the samples to the audio output installed now (Platform::Services::Audio()). Handles
    // belong to that output: register after the program has installed its output, not before.
    static SoundClip Register(const Platform::AudioClip& clip);
};
