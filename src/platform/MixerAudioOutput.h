#pragma once

#include <array>
#include <cstdint>
#include <memory>

#include "platform/Services.h"

struct Mix_Chunk;

namespace Platform {

struct MixerLibrary;

// Plays clips on the sound device through SDL2_mixer: one device, a fixed set of channels so that
// clips overlap; when every channel is busy the one playing longest is cut for the new clip.
// Only one can be open at a time (the mixer is process-wide).
class MixerAudioOutput final : public IAudioOutput {
public:
    static constexpr int CHANNEL_COUNT = 16;
    // Longer clips are refused: these are one-shot effects.
    static constexpr int MAX_CLIP_SECONDS = 60;

    // nullptr with `reason` set when no device can be opened.
    static std::unique_ptr<MixerAudioOutput> Open(std::string& reason);

    ~MixerAudioOutput() override;
    MixerAudioOutput(const MixerAudioOutput&) = delete;
    MixerAudioOutput& operator=(const MixerAudioOutput&) = delete;

    // A clip that cannot be converted to the device's format keeps its handle and plays nothing
    // (with a warning).
    int AddClip(const AudioClip& clip) override;
    void PlayOneShot(int clip, float volume) override;
    bool IsSilent() const override { return false; }

    // The channel of the latest play, -1 before any.
    int LastChannel() const { return lastChannel; }
    int DeviceFrequency() const { return frequency; }
    int DeviceChannels() const { return speakers; }

private:
    struct Clip {
        std::string Name;
        std::vector<std::uint8_t> Data;
        Mix_Chunk* Chunk = nullptr;
    };

    MixerAudioOutput(const MixerLibrary& mixer, int frequency, std::uint16_t format, int speakers);
    int freeOrOldestChannel() const;
    bool convert(const AudioClip& source, Clip& target) const;

    std::vector<std::unique_ptr<Clip>> clips;
    std::array<std::uint64_t, CHANNEL_COUNT> startedAt{};
    std::uint64_t playSerial = 0;
    int lastChannel = -1;
    const MixerLibrary& mixer;
    int frequency;
    std::uint16_t format;
    int speakers;
};

} // namespace Platform
