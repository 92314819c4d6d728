/*
 * Limits the volume when it is set, so each play passes the stored value on unchanged.
 */
#include "sound/AudioSource.h"

#include "platform/AudioVolume.h"

void AudioSource::SetVolume(float value) {
    volume = Platform::ClampVolume(value);
}

void AudioSource::PlayOneShot(const SoundClip& clip) const {
    Platform::Services::Audio().PlayOneShot(clip.Handle, volume);
}
