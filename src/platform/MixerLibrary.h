#pragma once

#include <SDL_mixer.h>

#include <string>

namespace Platform {

// SDL_mixer, loaded when the first sound wants the device rather than at start: with the many
// decoders it brings it costs a few milliseconds of every start, on the way to the first frame.
// Holds the few functions the mixer output calls; loaded once and kept for the process.
struct MixerLibrary {
    decltype(&Mix_OpenAudioDevice) OpenAudioDevice = nullptr;
    decltype(&Mix_QuerySpec) QuerySpec = nullptr;
    decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
    decltype(&Mix_CloseAudio) CloseAudio = nullptr;
    decltype(&Mix_QuickLoad_RAW) QuickLoadRaw = nullptr;
    decltype(&Mix_FreeChunk) FreeChunk = nullptr;
    decltype(&Mix_Playing) Playing = nullptr;
    decltype(&Mix_HaltChannel) HaltChannel = nullptr;
    decltype(&Mix_Volume) Volume = nullptr;
    decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;

    // The library with every function found, or nullptr with `reason` set (it is not there, or
    // lacks one of them).
    static const MixerLibrary* Load(std::string& reason);
};

} // namespace Platform
