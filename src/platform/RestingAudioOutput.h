#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/Services.h"

namespace Platform {

// Opens the sound device when a clip first plays (not at start, where opening can take a tenth of
// a second) and closes it again once it has been silent for REST_SECONDS, so that a board left
// alone keeps no audio thread awake. The clips are kept here and handed to each device opened.
// A device that turns out silent (none could be opened) stays for good: nothing is retried.
class RestingAudioOutput final : public IAudioOutput {
public:
    static constexpr double REST_SECONDS = 3.0;
    using Opener = std::function<std::shared_ptr<IAudioOutput>()>;

    explicit RestingAudioOutput(Opener open) : open(std::move(open)) {}

    int AddClip(const AudioClip& clip) override;
    void PlayOneShot(int clip, float volume) override;
    // False until a device was tried and found silent.
    bool IsSilent() const override { return device != nullptr && device->IsSilent(); }

    // Closes a device that has been silent long enough. Returns the seconds after which to ask
    // again, or a negative value when nothing is left to close.
    double Rest();
    bool DeviceOpen() const { return device != nullptr; }

private:
    Opener open;
    std::vector<AudioClip> clips;
    std::shared_ptr<IAudioOutput> device;
    double quietFrom = 0.0; // clock time at which the last clip played ends
};

} // namespace Platform
