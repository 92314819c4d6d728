#pragma once

#include "engine/core/Component.h"
#include "sound/SoundClip.h"

// A place in the scene that plays one-shot clips on the platform's audio output at its own volume.
// Plays overlap: a clip still sounding is not cut by the next one.
class AudioSource : public Engine::Component {
public:
    float Volume() const { return volume; }
    // Clamped to [0, 1]; a value that is not a number mutes.
    void SetVolume(float value);

    // Plays the clip once at the source's volume.
    void PlayOneShot(const SoundClip& clip) const;

private:
    float volume = 1.0f;
};
