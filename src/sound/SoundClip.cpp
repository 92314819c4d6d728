/*
 * Turns clip data into a named handle on the current audio output.
 */
#include "sound/SoundClip.h"

SoundClip SoundClip::Register(const Platform::AudioClip& clip) {
    return SoundClip{clip.Name, Platform::Services::Audio().AddClip(clip)};
}
