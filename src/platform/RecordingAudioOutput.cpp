/*
 * Turns each play into a record of clip name and clamped volume. Handles are indices into the list
 * of names, which Clear leaves alone, so clips added earlier can still be played after it.
 */
#include "platform/RecordingAudioOutput.h"

#include <cstdio>

#include "platform/AudioVolume.h"

namespace Platform {

int RecordingAudioOutput::AddClip(const AudioClip& clip) {
    clipNames.push_back(clip.Name);
    return static_cast<int>(clipNames.size()) - 1;
}

void RecordingAudioOutput::PlayOneShot(int clip, float volume) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= clipNames.size()) {
        Log::Warning("RecordingAudioOutput.PlayOneShot - unknown clip : " + std::to_string(clip));
        return;
    }
    Play play{clipNames[static_cast<std::size_t>(clip)], ClampVolume(volume)};
    if (logPlays) {
        char amount[32];
        std::snprintf(amount, sizeof amount, "%.2f", static_cast<double>(play.Volume));
        Log::Info("RecordingAudioOutput.PlayOneShot - played : " + play.Clip + " at volume " + amount);
    }
    plays.push_back(std::move(play));
    // Each play adds one record, so dropping one from the front is enough to hold the limit.
    if (plays.size() > MAX_KEPT_PLAYS) {
        plays.pop_front();
    }
    ++playCount;
}

void RecordingAudioOutput::Clear() {
    plays.clear();
    playCount = 0;
}

} // namespace Platform
