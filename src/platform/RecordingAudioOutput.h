#pragma once

#include <cstddef>
#include <deque>

#include "platform/Services.h"

namespace Platform {

// A silent audio output that remembers what was played, for tests and for machines without a
// sound device. With `logPlays` each play is also logged as an information line.
class RecordingAudioOutput final : public IAudioOutput {
public:
    struct Play {
        std::string Clip;
        float Volume = 0.0f;
        bool operator==(const Play&) const = default;
    };
    // Only the latest plays are kept, so a long session without sound does not grow forever.
    static constexpr std::size_t MAX_KEPT_PLAYS = 4096;

    explicit RecordingAudioOutput(bool logPlays = false) : logPlays(logPlays) {}

    int AddClip(const AudioClip& clip) override;
    // Records {clip name, clamped volume}; an unknown handle records nothing and logs a warning.
    void PlayOneShot(int clip, float volume) override;
    bool IsSilent() const override { return true; }

    // Oldest first.
    const std::deque<Play>& Plays() const { return plays; }
    // Every play since the start or the last Clear, including those no longer kept.
    std::size_t PlayCount() const { return playCount; }
    void Clear();

private:
    std::vector<std::string> clipNames;
    std::deque<Play> plays;
    std::size_t playCount = 0;
    bool logPlays;
};

} // namespace Platform
