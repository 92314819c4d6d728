/*
 * Puts a device that comes and goes behind a lasting list of clips. A play opens the device if
 * needed, fills it with the kept clips and moves quietFrom to the latest clip end; closing happens
 * only inside Rest, so someone has to keep calling it.
 */
#include "platform/RestingAudioOutput.h"

#include <algorithm>

namespace Platform {

int RestingAudioOutput::AddClip(const AudioClip& clip) {
    clips.push_back(clip);
    if (device != nullptr) {
        device->AddClip(clip);
    }
    return static_cast<int>(clips.size()) - 1;
}

void RestingAudioOutput::PlayOneShot(int clip, float volume) {
    if (device == nullptr) {
        device = open ? open() : nullptr;
        if (device == nullptr) {
            return;
        }
        // Handles are indices in the order of addition, the same on every device.
        for (const AudioClip& kept : clips) {
            device->AddClip(kept);
        }
    }
    device->PlayOneShot(clip, volume);
    if (clip >= 0 && static_cast<std::size_t>(clip) < clips.size()) {
        const AudioClip& played = clips[static_cast<std::size_t>(clip)];
        const double length =
            played.SampleRate > 0 ? static_cast<double>(played.Samples.size()) / played.SampleRate : 0.0;
        // The maximum keeps the latest end: a 2 s clip started at 10 and a 0.5 s clip at 11 leave
        // 12, not 11.5.
        quietFrom = std::max(quietFrom, Services::Clock().MonotonicSeconds() + length);
    }
}

double RestingAudioOutput::Rest() {
    if (device == nullptr || device->IsSilent()) {
        return -1.0;
    }
    // With quietFrom at 12 and the clock at 13, 12 + 3 - 13 leaves 2 seconds to wait.
    const double left = quietFrom + REST_SECONDS - Services::Clock().MonotonicSeconds();
    if (left > 0.0) {
        return left;
    }
    device.reset();
    return -1.0;
}

} // namespace Platform
