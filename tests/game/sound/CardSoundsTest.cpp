/*
 * Renders the card clips and the win chime and judges them mostly by measured figures such as
 * length, peak and spectral centre, compared with fixed limits. The card tests gather clips
 * through allClips() and pass them to Measure(); spread() and mean() then turn figures of single
 * clips into one figure for a list. The synth test instead changes one default shape per case and
 * looks at the length and rate of what comes back. Each test asks for its clips afresh, so the
 * tests can run in any order.
 */
#include "content/sound/CardSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>
#include <set>

#include "content/sound/CardSoundSynth.h"
#include "content/sound/WinChime.h"
#include "engine/render/PictureFile.h"
#include "game/sound/ClipProbe.h"

using Content::CardSounds;
using Content::CardSoundShape;
using Content::CardSoundSynth;
using Platform::AudioClip;
using SoundTest::ClipFigures;
using SoundTest::Measure;

namespace {

// NaN compares false with every number, so a check such as "x < low or x > high" lets it through;
// the synth cases use it for that reason.
constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();

std::vector<AudioClip> allClips() {
    std::vector<AudioClip> clips = CardSounds::DrawClips();
    // Taking the clips by non-const reference lets their samples be moved out instead of copied.
    for (AudioClip& c : CardSounds::DistributeClips()) {
        clips.push_back(std::move(c));
    }
    return clips;
}

// Ratio of the largest to the smallest value that `field` reads from the clips' figures: lengths
// of 0.06 s and 0.09 s give 1.5. Having no unit, it serves seconds, hertz and levels alike. The
// values must be positive, since `high` starts at 0 and `low` is the divisor.
template <class Field> double spread(const std::vector<AudioClip>& clips, Field field) {
    double low = std::numeric_limits<double>::max(), high = 0.0;
    for (const AudioClip& c : clips) {
        const double v = field(Measure(c));
        low = std::min(low, v);
        high = std::max(high, v);
    }
    return high / low;
}

// Each clip counts the same, whatever its length. The list must not be empty: 0 / 0 gives NaN, and
// a comparison with it fails.
template <class Field> double mean(const std::vector<AudioClip>& clips, Field field) {
    double sum = 0.0;
    for (const AudioClip& c : clips) {
        sum += field(Measure(c));
    }
    return sum / static_cast<double>(clips.size());
}

} // namespace

// For listening and looking: <build>/card-sounds/<name>.wav and spectrograms.png.
TEST(CardSounds, WritesTheClipsForListening) {
    const std::vector<AudioClip> clips = allClips();
    const std::string dir = std::string(TAVORINE_BINARY_DIR) + "/card-sounds";
    // A directory that already exists is no error, so the test can run again in the same build
    // tree.
    std::filesystem::create_directories(dir);
    for (const AudioClip& c : clips) {
        // The clip name becomes the file name, so two clips of one name would share a file; the
        // next test checks that names are unique across both lists.
        EXPECT_TRUE(SoundTest::WriteWav(c, dir + "/" + c.Name + ".wav")) << c.Name;
    }
    EXPECT_TRUE(Engine::PictureFile::Save(SoundTest::Spectrograms(clips), dir + "/spectrograms.png"));
}

TEST(CardSounds, ListsHoldSeveralNamedClipsAndNeverChange) {
    const std::vector<AudioClip> draws = CardSounds::DrawClips();
    const std::vector<AudioClip> distributes = CardSounds::DistributeClips();
    EXPECT_GE(draws.size(), 6u);
    EXPECT_GE(distributes.size(), 3u);
    std::set<std::string> names;
    for (const AudioClip& c : allClips()) {
        EXPECT_TRUE(names.insert(c.Name).second) << "two clips named " << c.Name;
    }
    const std::vector<AudioClip> again = CardSounds::DrawClips();
    // Stops here on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(again.size(), draws.size());
    for (std::size_t i = 0; i < draws.size(); ++i) {
        // Compares every sample exactly, so any randomness in making a clip has to start from the
        // same state each time.
        EXPECT_EQ(again[i].Samples, draws[i].Samples) << draws[i].Name << " is not the same twice";
    }
}

// Short, clean, audible bursts in the band where card noises sit: no clipping, no step at either
// end (a click), not a single tick, not a steady or high hiss, no rumble.
TEST(CardSounds, EveryClipIsAShortCleanBurstInTheCardBand) {
    for (const AudioClip& c : allClips()) {
        SCOPED_TRACE(c.Name);
        const ClipFigures f = Measure(c);
        EXPECT_EQ(c.SampleRate, 44100);
        EXPECT_GE(f.Seconds, 0.040);
        EXPECT_LE(f.Seconds, 0.150);

        EXPECT_GE(f.Peak, 0.5) << "too quiet";
        EXPECT_LE(f.Peak, 0.9) << "no headroom";
        // Looks at the raw samples as well as the measured peak: a sample sitting on either 16-bit
        // limit counts as clipped.
        const auto [lowest, highest] = std::minmax_element(c.Samples.begin(), c.Samples.end());
        EXPECT_GT(*lowest, -32767);
        EXPECT_LT(*highest, 32767);

        // Two checks for each end: the outermost sample must be almost zero (3 of 32767), and the
        // short stretch beside it must stay quiet too, so a jump one sample later is also caught.
        // At 44100 Hz the 0.5 ms at the start is about 22 samples.
        EXPECT_LE(std::abs(c.Samples.front()), 3);
        EXPECT_LE(std::abs(c.Samples.back()), 3);
        EXPECT_LT(f.StartPeak, 0.02) << "starts with a step";
        EXPECT_LT(f.EndPeak, 0.01) << "stops with a step";

        EXPECT_GE(f.LoudSeconds, 0.025) << "a tick, not a card";
        // For a clip of 0.1 s the loud part must last between 0.025 s and 0.08 s.
        EXPECT_LE(f.LoudSeconds, 0.8 * f.Seconds) << "does not die away";
        EXPECT_GE(f.CentroidHz, 1500.0);
        EXPECT_LE(f.CentroidHz, 5500.0);
        // The centroid is an average, in which a little hiss and a little rumble can cancel out,
        // so the two ends of the spectrum have limits of their own.
        EXPECT_LT(f.HighShare, 0.01) << "hiss above 10 kHz";
        EXPECT_LT(f.LowShare, 0.005) << "rumble below 80 Hz";
    }
}

TEST(CardSounds, ClipsDifferButBelongTogether) {
    const std::vector<AudioClip> clips = allClips();
    for (std::size_t i = 0; i < clips.size(); ++i) {
        for (std::size_t j = i + 1; j < clips.size(); ++j) {
            // The absolute value also catches an upside-down copy, which correlates at -1 but
            // sounds the same.
            EXPECT_LT(std::abs(SoundTest::Correlation(clips[i], clips[j])), 0.5)
                << clips[i].Name << " and " << clips[j].Name << " are nearly the same waveform";
        }
    }
    const std::vector<AudioClip> draws = CardSounds::DrawClips();
    const std::vector<AudioClip> distributes = CardSounds::DistributeClips();
    const auto seconds = [](const ClipFigures& f) { return f.Seconds; };
    const auto centroid = [](const ClipFigures& f) { return f.CentroidHz; };
    const auto rms = [](const ClipFigures& f) { return f.Rms; };
    EXPECT_GE(spread(draws, seconds), 1.2) << "draws all of one length";
    EXPECT_GE(spread(draws, centroid), 1.15) << "draws all of one colour";
    // A ratio of 2 in level is 20 * log10(2), about 6 dB.
    EXPECT_LE(spread(draws, rms), 2.0) << "draws more than 6 dB apart in loudness";
    EXPECT_LE(spread(distributes, rms), 2.0) << "distributes more than 6 dB apart in loudness";
    EXPECT_GT(mean(distributes, seconds), mean(draws, seconds)) << "a slide is longer than a flick";
    // Only the averages must differ, so single clips of the two lists may overlap. With draws at
    // 3000 Hz on average, distributes must lie below 2700 Hz.
    EXPECT_LT(mean(distributes, centroid), mean(draws, centroid) - 300.0) << "a slide is darker than a flick";
}

// Nothing a shape holds makes the synth fail or run away; lengths are cut at two seconds.
TEST(CardSoundSynth, OddShapesGiveSafeClips) {
    // 0.09 * 44100. Cases that leave LengthSeconds alone must give exactly this many samples,
    // whatever else they spoil.
    constexpr std::size_t DEFAULT_LENGTH = 3969; // 0.09 s
    struct Case {
        const char* What;
        // A plain function pointer is enough because the lambdas capture nothing; NOT_A_NUMBER is
        // a namespace constant and needs no capture.
        void (*Change)(CardSoundShape&);
        std::size_t Samples;
    };
    const Case cases[] = {
        {"no length", [](CardSoundShape& s) { s.LengthSeconds = 0.0f; }, 0},
        {"length not a number", [](CardSoundShape& s) { s.LengthSeconds = NOT_A_NUMBER; }, 0},
        {"negative length", [](CardSoundShape& s) { s.LengthSeconds = -1.0f; }, 0},
        {"very long", [](CardSoundShape& s) { s.LengthSeconds = 60.0f; }, 2 * 44100},
        {"one sample", [](CardSoundShape& s) { s.LengthSeconds = 1.0f / 44100.0f; }, 1},
        {"bands out of range",
         [](CardSoundShape& s) {
             // Filter frequencies make sense between 0 and half the sample rate, 22050 Hz; these
             // values sit on or beyond those ends, and a Q of 0 is a likely divisor.
             s.BrightHz = 0.0f;
             s.DullHz = 1e9f;
             s.BandQ = 0.0f;
             s.SnapHz = -5.0f;
             s.TopHz = 1e9f;
         },
         DEFAULT_LENGTH},
        {"times not numbers",
         [](CardSoundShape& s) {
             s.AttackSeconds = NOT_A_NUMBER;
             s.DecaySeconds = NOT_A_NUMBER;
             s.SnapAtSeconds = NOT_A_NUMBER;
             s.SnapDecaySeconds = -1.0f;
         },
         DEFAULT_LENGTH},
        {"snap after the end", [](CardSoundShape& s) { s.SnapAtSeconds = 5.0f; }, DEFAULT_LENGTH},
        {"levels out of range",
         [](CardSoundShape& s) {
             s.SnapLevel = 1e30f;
             s.BodyLevel = -3.0f;
             s.Grain = 50.0f;
             s.PeakLevel = 7.0f;
         },
         DEFAULT_LENGTH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        // A fresh default shape for each case, so no change carries over to the next.
        CardSoundShape shape;
        c.Change(shape);
        const AudioClip clip = CardSoundSynth::Render(shape);
        EXPECT_EQ(clip.Samples.size(), c.Samples);
        EXPECT_EQ(clip.SampleRate, 44100);
    }
}

// The win has a sound of its own: a ringing chord, clean at both ends, with headroom.
TEST(WinChime, IsARingingChimeCleanAtBothEnds) {
    const AudioClip chime = Content::WinChime::Render();
    const ClipFigures f = Measure(chime);
    EXPECT_EQ(chime.SampleRate, 44100);
    EXPECT_NEAR(f.Seconds, Content::WinChime::LENGTH_SECONDS, 0.01);
    EXPECT_GE(f.Peak, 0.5) << "too quiet";
    EXPECT_LE(f.Peak, 0.9) << "no headroom";
    EXPECT_LT(f.StartPeak, 0.02) << "starts with a step";
    EXPECT_LT(f.EndPeak, 0.01) << "stops with a step";
    // Longer than a whole card clip may last (0.150 s), so a card-like burst cannot pass as the
    // chime.
    EXPECT_GE(f.LoudSeconds, 0.4) << "rings, unlike a card";
    EXPECT_GE(f.CentroidHz, 400.0);
    EXPECT_LE(f.CentroidHz, 3000.0);
    EXPECT_LT(f.HighShare, 0.01) << "hiss above 10 kHz";
    EXPECT_LT(f.LowShare, 0.005) << "rumble below 80 Hz";
}
