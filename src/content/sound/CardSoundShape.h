#pragma once

#include <cstdint>
#include <string>

namespace Content {

// How one card sound is made: a slide of band-passed noise (the card rubbing the one beneath)
// with a fast rise and an exponential fall, its band sliding down as the card slows, and a short
// snap with a low knock where the card lands. Times in seconds, levels relative.
struct CardSoundShape {
    std::string Name;
    // Seeds the noise, so that the same shape always gives the same samples.
    std::uint32_t Seed = 1;
    float LengthSeconds = 0.09f;

    float AttackSeconds = 0.004f;
    // Time constant of the slide's exponential fall.
    float DecaySeconds = 0.025f;
    // Centre of the slide's band: it rises to BrightHz within a few milliseconds as the card gets
    // going, then falls towards DullHz by the end.
    float BrightHz = 3400.0f;
    float DullHz = 2200.0f;
    float BandQ = 0.9f;
    // Depth of the slow roughness of the slide (paper on paper is not a steady hiss).
    float Grain = 0.35f;

    float SnapAtSeconds = 0.035f;
    // Of the slide's peak.
    float SnapLevel = 0.6f;
    float SnapHz = 1800.0f;
    float SnapDecaySeconds = 0.004f;
    // The knock under the snap.
    float BodyHz = 240.0f;
    float BodyLevel = 0.25f;

    // Corner of the final roll-off: what is left above it is heard as hiss.
    float TopHz = 9000.0f;

    // Peak of the finished clip, of full scale.
    float PeakLevel = 0.7f;
};

} // namespace Content
