/*
 * Tries the mixer device first and falls back to a recorder that logs its plays, so the caller
 * gets a non-null output either way and learns of the failure only through the log or IsSilent.
 */
#include "platform/OpenAudioOutput.h"

#include "platform/MixerAudioOutput.h"
#include "platform/RecordingAudioOutput.h"

namespace Platform {

std::shared_ptr<IAudioOutput> OpenAudioOutput() {
    std::string reason;
    if (auto mixer = MixerAudioOutput::Open(reason)) {
        Log::Info("OpenAudioOutput - audio device opened : " + std::to_string(mixer->DeviceFrequency()) +
                  " Hz, " + std::to_string(mixer->DeviceChannels()) + " channels");
        return mixer;
    }
    Log::Warning("OpenAudioOutput - no audio device, sounds are only recorded : " + reason);
    return std::make_shared<RecordingAudioOutput>(true);
}

} // namespace Platform
