/*
 * Renders a shape into 16-bit samples, working in doubles until the last step. Render takes the
 * length, lets slide lay down the noise, addSnap mix the landing on top and finish filter and fade
 * the sum, then scales to the wanted peak and converts. The order matters: slide brings its own
 * peak to 1 so that the snap and knock levels are relative to it, and the final scaling follows
 * the filters and fades, which change the peak. Random numbers come only from generators seeded by
 * the shape.
 */
#include "content/sound/CardSoundSynth.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <random>
#include <vector>

#include "content/sound/Biquad.h"

namespace Content {
namespace {

constexpr double RATE = CardSoundSynth::SAMPLE_RATE;
// Filter coefficients of the swept band are refreshed this often (samples).
constexpr std::size_t SWEEP_STEP = 8;
// The band starts this much lower and reaches its brightest after a few time constants.
constexpr double SWEEP_START_DIP = 0.3;
constexpr double SWEEP_RISE_SECONDS = 0.005;
constexpr double FADE_IN_SECONDS = 0.001;
constexpr double FADE_OUT_SECONDS = 0.008;

// Uniform in [-1, 1) from the generator's raw output, which the language pins down for every
// platform (its distributions are not).
class Noise {
public:
    explicit Noise(std::uint32_t seed) : generator(seed) {}
    // Dropping the low 8 bits leaves 0 to 16777215, which maps to -1 up to just under 1; 8388608
    // gives 0.
    double Next() { return static_cast<double>(generator() >> 8) * (2.0 / 16777216.0) - 1.0; }

private:
    std::mt19937 generator;
};

// 0 to 1 over `seconds` with a smooth start, then 1.
double rise(double t, double seconds) {
    // A zero or negative time means no ramp, which also avoids dividing by zero. Otherwise the
    // squared sine passes 0.5 halfway, as at 2 ms of 4 ms.
    if (seconds <= 0.0 || t >= seconds) {
        return 1.0;
    }
    const double s = std::sin(std::numbers::pi / 2.0 * t / seconds);
    return s * s;
}

double peakOf(const std::vector<double>& samples) {
    double peak = 0.0;
    for (double s : samples) {
        peak = std::max(peak, std::abs(s));
    }
    return peak;
}

void scaleTo(std::vector<double>& samples, double peak) {
    const double current = peakOf(samples);
    // Silence has no peak to scale from and is left as it is.
    if (current > 0.0) {
        for (double& s : samples) {
            s *= peak / current;
        }
    }
}

double positive(float value, double fallback) {
    return std::isfinite(value) && value > 0.0f ? static_cast<double>(value) : fallback;
}

double finiteOr(float value, double fallback) {
    return std::isfinite(value) ? static_cast<double>(value) : fallback;
}

std::vector<double> slide(const CardSoundShape& shape, std::size_t count) {
    Noise noise(shape.Seed);
    // A second seed keeps the roughness from following the hiss; the unsigned product simply
    // wraps.
    Noise roughness(shape.Seed * 2654435761u + 1u);
    Biquad first;
    Biquad second;
    const double bright = positive(shape.BrightHz, 3000.0);
    const double dull = positive(shape.DullHz, bright);
    const double q = positive(shape.BandQ, 0.9);
    const double attack = positive(shape.AttackSeconds, 0.004);
    const double decay = positive(shape.DecaySeconds, 0.025);
    const double grain = std::clamp(finiteOr(shape.Grain, 0.0), 0.0, 1.0);
    // The roughness is noise smoothed to a few hundred hertz, scaled to about unit spread.
    const double smoothing = 1.0 - std::exp(-2.0 * std::numbers::pi * 250.0 / RATE);
    // Uniform noise has variance 1/3 and this smoothing multiplies it by s / (2 - s); with s about
    // 0.035 the spread is about 0.077, so the factor is about 13.
    const double roughnessScale = 1.0 / std::sqrt(smoothing / (2.0 - smoothing) / 3.0);
    double rough = 0.0;

    std::vector<double> out(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = static_cast<double>(i) / RATE;
        if (i % SWEEP_STEP == 0) {
            const double progress = static_cast<double>(i) / static_cast<double>(count);
            // Glides by equal ratios, not equal steps: from 3400 to 2200 Hz the halfway point is
            // about 2735 Hz. The dip makes it start at 70 percent, here 2380 Hz.
            const double centre = bright * std::pow(dull / bright, progress) *
                                  (1.0 - SWEEP_START_DIP * std::exp(-t / SWEEP_RISE_SECONDS));
            first.SetBandPass(RATE, centre, q);
            second.SetBandPass(RATE, centre, q);
        }
        rough += smoothing * (roughness.Next() - rough);
        // Held at zero, since a strong negative swing would otherwise turn the sound's sign over.
        const double texture = std::max(0.0, 1.0 + 0.5 * grain * rough * roughnessScale);
        const double envelope = rise(t, attack) * std::exp(-t / decay) * texture;
        out[i] = second.Process(first.Process(noise.Next())) * envelope;
    }
    scaleTo(out, 1.0);
    return out;
}

void addSnap(const CardSoundShape& shape, std::vector<double>& mix) {
    const double at = std::max(0.0, finiteOr(shape.SnapAtSeconds, 0.0));
    // 0.035 s gives sample 1543; a snap at or past the end is left out.
    const auto start = static_cast<std::size_t>(at * RATE);
    if (start >= mix.size()) {
        return;
    }
    Noise noise(shape.Seed ^ 0x9E3779B9u);
    Biquad band;
    band.SetBandPass(RATE, positive(shape.SnapHz, 1800.0), 1.4);
    const double decay = positive(shape.SnapDecaySeconds, 0.004);
    const double bodyHz = positive(shape.BodyHz, 240.0);

    std::vector<double> crack(mix.size() - start);
    std::vector<double> knock(crack.size());
    for (std::size_t i = 0; i < crack.size(); ++i) {
        const double u = static_cast<double>(i) / RATE;
        crack[i] = band.Process(noise.Next()) * rise(u, 0.0005) * std::exp(-u / decay);
        // The knock dies 2.5 times as slowly as the crack, for example 10 ms against 4. Its sine
        // never exceeds 1, so only the crack needs scaling.
        knock[i] =
            std::sin(2.0 * std::numbers::pi * bodyHz * u) * rise(u, 0.001) * std::exp(-u / (2.5 * decay));
    }
    scaleTo(crack, 1.0);
    const double snapLevel = std::max(0.0, finiteOr(shape.SnapLevel, 0.0));
    const double bodyLevel = std::max(0.0, finiteOr(shape.BodyLevel, 0.0));
    for (std::size_t i = 0; i < crack.size(); ++i) {
        mix[start + i] += snapLevel * crack[i] + bodyLevel * knock[i];
    }
}

// Removes rumble and the hiss above the band, then fades both ends so that no clip starts or stops
// with a step (heard as a click).
void finish(const CardSoundShape& shape, std::vector<double>& mix) {
    Biquad lowCut;
    Biquad highCut;
    lowCut.SetHighPass(RATE, 100.0, std::numbers::sqrt2 / 2.0);
    highCut.SetLowPass(RATE, positive(shape.TopHz, 9000.0), std::numbers::sqrt2 / 2.0);
    for (double& s : mix) {
        s = highCut.Process(lowCut.Process(s));
    }
    const std::size_t n = mix.size();
    // Full fades are 44 and 352 samples; the quarter limit keeps them from meeting in a very short
    // clip. Both loops start at factor 0, so from four samples up the first and last become
    // exactly 0.
    const std::size_t fadeIn = std::min(n / 4, static_cast<std::size_t>(FADE_IN_SECONDS * RATE));
    const std::size_t fadeOut = std::min(n / 4, static_cast<std::size_t>(FADE_OUT_SECONDS * RATE));
    for (std::size_t i = 0; i < fadeIn; ++i) {
        mix[i] *= rise(static_cast<double>(i), static_cast<double>(fadeIn));
    }
    for (std::size_t i = 0; i < fadeOut; ++i) {
        mix[n - 1 - i] *= rise(static_cast<double>(i), static_cast<double>(fadeOut));
    }
}

} // namespace

Platform::AudioClip CardSoundSynth::Render(const CardSoundShape& shape) {
    Platform::AudioClip clip;
    clip.Name = shape.Name;
    clip.SampleRate = SAMPLE_RATE;
    // A length that is negative or not finite becomes 0 and gives a named clip with no samples.
    const double seconds = std::clamp(finiteOr(shape.LengthSeconds, 0.0), 0.0, double{MAX_LENGTH_SECONDS});
    const auto count = static_cast<std::size_t>(std::lround(seconds * RATE));
    if (count == 0) {
        return clip;
    }
    std::vector<double> mix = slide(shape, count);
    addSnap(shape, mix);
    finish(shape, mix);
    scaleTo(mix, std::clamp(finiteOr(shape.PeakLevel, 0.7), 0.0, 1.0));

    clip.Samples.reserve(count);
    for (double s : mix) {
        // Values that are not finite become 0 before rounding, and the factor 32767 keeps -1 and 1
        // symmetric.
        const double sample = std::isfinite(s) ? std::clamp(s, -1.0, 1.0) : 0.0;
        clip.Samples.push_back(static_cast<std::int16_t>(std::lround(sample * 32767.0)));
    }
    return clip;
}

} // namespace Content
