#include "content/sound/WinChime.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace Content {
namespace {

struct Note {
    float StartSeconds;
    float Hz;
    float Level;
};

// C, E, G and the high C, a little more than a tenth of a second apart.
constexpr Note NOTES[] = {
    {0.00f, 523.25f, 0.36f},
    {0.12f, 659.26f, 0.34f},
    {0.24f, 783.99f, 0.32f},
    {0.38f, 1046.50f, 0.38f},
};
constexpr float DECAY_SECONDS = 0.42f;
constexpr float ATTACK_SECONDS = 0.012f;
// A bell's partials: the fundamental, a bright octave and a faint inharmonic one.
constexpr float PARTIALS[][2] = {{1.0f, 1.0f}, {2.0f, 0.35f}, {2.76f, 0.12f}};
constexpr float PEAK = 0.8f;

} // namespace

Platform::AudioClip WinChime::Render() {
    Platform::AudioClip clip;
    clip.Name = "win-chime";
    clip.SampleRate = SAMPLE_RATE;
    const auto count = static_cast<std::size_t>(LENGTH_SECONDS * SAMPLE_RATE);
    std::vector<float> mix(count, 0.0f);
    constexpr float TWO_PI = 2.0f * std::numbers::pi_v<float>;
    for (const Note& note : NOTES) {
        const auto first = static_cast<std::size_t>(note.StartSeconds * SAMPLE_RATE);
        for (std::size_t i = first; i < count; ++i) {
            const float t = static_cast<float>(i - first) / SAMPLE_RATE;
            const float envelope = std::min(1.0f, t / ATTACK_SECONDS) * std::exp(-t / DECAY_SECONDS);
            float sample = 0.0f;
            for (const auto& partial : PARTIALS) {
                // Higher partials fade sooner, as a struck bell's do.
                sample += partial[1] * std::exp(-t * partial[0] * 1.5f) *
                          std::sin(TWO_PI * note.Hz * partial[0] * t);
            }
            mix[i] += note.Level * envelope * sample;
        }
    }
    // The end fades out over its last tenth of a second, so the clip never stops on a click.
    const auto fade = static_cast<std::size_t>(0.1f * SAMPLE_RATE);
    float loudest = 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        if (i + fade > count) {
            mix[i] *= static_cast<float>(count - i) / static_cast<float>(fade);
        }
        loudest = std::max(loudest, std::fabs(mix[i]));
    }
    const float gain = loudest > 0.0f ? PEAK / loudest : 0.0f;
    clip.Samples.reserve(count);
    for (float value : mix) {
        clip.Samples.push_back(
            static_cast<std::int16_t>(std::lround(std::clamp(value * gain, -1.0f, 1.0f) * 32767.0f)));
    }
    return clip;
}

} // namespace Content
