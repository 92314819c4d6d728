#pragma once

#include "platform/Services.h"

namespace Platform {

// The card sounds through the browser's audio. Browsers let a page sound only after the player
// touched it: the audio context is made (or resumed) at the first touch, click or key, and plays
// before then are dropped. Clips are handed to the page once, when added.
class WebAudioOutput final : public IAudioOutput {
public:
    WebAudioOutput();
    int AddClip(const AudioClip& clip) override;
    void PlayOneShot(int clip, float volume) override;
    bool IsSilent() const override { return false; }

private:
    int clips = 0;
};

} // namespace Platform
