/*
 * Exercises the audio outputs behind one interface: AddClip hands out a handle and PlayOneShot
 * takes that handle with a volume. The recording output keeps a list of plays, and the mixer runs
 * on SDL's dummy driver so that no sound hardware is needed. The opening function is checked for
 * its choice between the two. The resting output wraps a factory and is driven by a manual clock,
 * which shows when it opens a device and when it lets it go.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "platform/ManualClock.h"
#include "platform/MixerAudioOutput.h"
#include "platform/OpenAudioOutput.h"
#include "platform/RecordingAudioOutput.h"
#include "platform/RestingAudioOutput.h"

namespace {

using Platform::AudioClip;
using Platform::LogCapture;
using Platform::LogLevel;
using Platform::MixerAudioOutput;
using Platform::RecordingAudioOutput;

// The sample count is cut to a whole number, so 22050 Hz for 0.01 seconds gives 220 samples and
// not 220.5. Zero seconds gives a clip without samples. The peak of 8000 fits well into 16 bits.
AudioClip tone(const std::string& name, int sampleRate, double seconds) {
    AudioClip clip;
    clip.Name = name;
    clip.SampleRate = sampleRate;
    const auto count = static_cast<std::size_t>(sampleRate * seconds);
    for (std::size_t i = 0; i < count; ++i) {
        clip.Samples.push_back(static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i) * 0.05)));
    }
    return clip;
}

struct VolumeCase {
    float Given;
    float Played;
};

TEST(RecordingAudioOutputTest, RecordsEachPlayWithItsClampedVolume) {
    const float inf = std::numeric_limits<float>::infinity();
    // Besides values outside 0 to 1, the table holds both infinities and NaN. NaN needs a row
    // because each ordered comparison with it is false, so a clamp made of comparisons alone can
    // let it through; it has to become 0.
    const VolumeCase cases[] = {{0.25f, 0.25f}, {-0.5f, 0.0f},
                                {1.7f, 1.0f},   {0.0f, 0.0f},
                                {1.0f, 1.0f},   {std::numeric_limits<float>::quiet_NaN(), 0.0f},
                                {inf, 1.0f},    {-inf, 0.0f}};
    RecordingAudioOutput audio;
    EXPECT_TRUE(audio.IsSilent());
    const int draw = audio.AddClip(tone("draw0", 22050, 0.01));
    const int deal = audio.AddClip(tone("deal0", 22050, 0.01));
    EXPECT_GE(draw, 0);
    EXPECT_NE(draw, deal);
    for (const VolumeCase& c : cases) {
        // The clip added second is played here, so the recorded name also shows that a handle
        // leads to its own clip and not simply to the first one.
        audio.PlayOneShot(deal, c.Given);
    }
    audio.PlayOneShot(draw, 0.5f);
    ASSERT_EQ(audio.Plays().size(), std::size(cases) + 1);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The extra parentheses keep the comma inside the braces from being read as a separator of
        // macro arguments.
        EXPECT_EQ(audio.Plays()[i], (RecordingAudioOutput::Play{"deal0", cases[i].Played})) << "case " << i;
    }
    EXPECT_EQ(audio.Plays().back(), (RecordingAudioOutput::Play{"draw0", 0.5f}));
}

TEST(RecordingAudioOutputTest, UnknownClipsAndTheKeptHistory) {
    RecordingAudioOutput audio(true);
    const int clip = audio.AddClip(tone("c", 8000, 0.0));
    {
        // The capture ends with this block, before the next one starts for the long loop.
        LogCapture log;
        // With one clip added, its handle plus one and -1 lie just outside the known handles on
        // either side. Neither play is recorded.
        audio.PlayOneShot(clip + 1, 1.0f);
        audio.PlayOneShot(-1, 1.0f);
        EXPECT_EQ(log.Count(LogLevel::Warning, "RecordingAudioOutput.PlayOneShot - unknown clip"), 2);
        EXPECT_TRUE(audio.Plays().empty());

        audio.PlayOneShot(clip, 0.5f);
        EXPECT_EQ(log.Count(LogLevel::Info, "RecordingAudioOutput.PlayOneShot - played : c at volume 0.50"),
                  1);
    }
    LogCapture quiet;
    for (std::size_t i = 0; i < RecordingAudioOutput::MAX_KEPT_PLAYS + 10; ++i) {
        audio.PlayOneShot(clip, 0.1f);
    }
    EXPECT_EQ(audio.Plays().size(), RecordingAudioOutput::MAX_KEPT_PLAYS);
    // The count goes on when old plays are dropped: one play at 0.5 and MAX_KEPT_PLAYS + 10 in the
    // loop make MAX_KEPT_PLAYS + 11. The two refused plays are not in it.
    EXPECT_EQ(audio.PlayCount(), RecordingAudioOutput::MAX_KEPT_PLAYS + 11);
    EXPECT_EQ(audio.Plays().back().Volume, 0.1f);
    audio.Clear();
    EXPECT_EQ(audio.PlayCount(), 0u);
}

class MixerAudioOutputTest : public ::testing::Test {
protected:
    // As a member of the fixture, the variable is set before the test body opens the device and
    // stays set until the body has ended.
    PlatformTest::ScopedEnvironment driver{"SDL_AUDIODRIVER", std::string("dummy")};
};

TEST_F(MixerAudioOutputTest, OverlapsClipsAndCutsTheOldestWhenFull) {
    std::string reason;
    auto audio = MixerAudioOutput::Open(reason);
    ASSERT_NE(audio, nullptr) << reason;
    EXPECT_FALSE(audio->IsSilent());
    EXPECT_EQ(audio->LastChannel(), -1);

    // Long enough to still sound while the rest start.
    const int longClip = audio->AddClip(tone("long", 22050, 5.0));
    // The set drops repeated channels, so it reaches the full channel count only if each play got
    // a channel of its own.
    std::set<int> channels;
    for (int i = 0; i < MixerAudioOutput::CHANNEL_COUNT; ++i) {
        audio->PlayOneShot(longClip, 0.2f);
        channels.insert(audio->LastChannel());
    }
    EXPECT_EQ(channels.size(), static_cast<std::size_t>(MixerAudioOutput::CHANNEL_COUNT));

    audio->PlayOneShot(longClip, 3.0f);
    // The channel is read before the next play because LastChannel tells only about the latest
    // one. The volumes 3.0 and -1.0 are out of range, and both plays still take a channel.
    const int reused = audio->LastChannel();
    audio->PlayOneShot(longClip, -1.0f);
    // The first two plays were the oldest; each new play takes the oldest still sounding.
    EXPECT_EQ(reused, 0);
    EXPECT_EQ(audio->LastChannel(), 1);
}

TEST_F(MixerAudioOutputTest, ClipsThatCannotPlayKeepAHandle) {
    std::string reason;
    auto audio = MixerAudioOutput::Open(reason);
    ASSERT_NE(audio, nullptr) << reason;
    std::string second;
    // The first output is still held by audio here, and that alone makes this second call fail.
    EXPECT_EQ(MixerAudioOutput::Open(second), nullptr);
    EXPECT_EQ(second, "the audio device is already open");

    LogCapture log;
    const int empty = audio->AddClip(tone("empty", 44100, 0.0));
    AudioClip badRate = tone("bad", 44100, 0.01);
    badRate.SampleRate = 0;
    const int bad = audio->AddClip(badRate);
    // The low rate of 100 samples a second keeps a clip that is one second over the limit small in
    // memory.
    const int tooLong = audio->AddClip(tone("long", 100, MixerAudioOutput::MAX_CLIP_SECONDS + 1));
    // Two warnings for three clips: the bad rate and the excessive length are refused, while the
    // empty clip is not reported.
    EXPECT_EQ(log.Count(LogLevel::Warning, "MixerAudioOutput.AddClip - clip refused"), 2);
    // Callers may play each returned handle without checking it first. Such a play takes no
    // channel, so LastChannel is still -1 afterwards.
    for (int clip : {empty, bad, tooLong}) {
        EXPECT_GE(clip, 0);
        audio->PlayOneShot(clip, 1.0f);
    }
    EXPECT_EQ(audio->LastChannel(), -1);

    audio->PlayOneShot(99, 1.0f);
    EXPECT_EQ(log.Count(LogLevel::Warning, "MixerAudioOutput.PlayOneShot - unknown clip : 99"), 1);

    // Rates other than the device's are converted.
    for (int rate : {8000, 22050, 48000, 96000}) {
        audio->PlayOneShot(audio->AddClip(tone("r" + std::to_string(rate), rate, 0.05)), 1.0f);
        EXPECT_GE(audio->LastChannel(), 0) << rate;
    }
}

TEST(OpenAudioOutputTest, FallsBackToRecordingWithOneWarning) {
    {
        // A driver name that SDL does not know makes opening fail. The block restores the variable
        // before the second half sets the dummy driver.
        PlatformTest::ScopedEnvironment driver("SDL_AUDIODRIVER", std::string("no-such-driver"));
        LogCapture log;
        auto audio = Platform::OpenAudioOutput();
        ASSERT_NE(audio, nullptr);
        EXPECT_TRUE(audio->IsSilent());
        EXPECT_NE(dynamic_cast<RecordingAudioOutput*>(audio.get()), nullptr);
        // The total is checked along with the text, so a further warning about the same failure
        // would be noticed.
        EXPECT_EQ(log.Count(LogLevel::Warning), 1);
        EXPECT_EQ(log.Count(LogLevel::Warning, "OpenAudioOutput - no audio device, sounds are only recorded"),
                  1);
    }
    PlatformTest::ScopedEnvironment driver("SDL_AUDIODRIVER", std::string("dummy"));
    LogCapture log;
    auto audio = Platform::OpenAudioOutput();
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->IsSilent());
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

} // namespace

namespace {

// A device that is not silent, remembering what it was given; counts the devices alive.
struct FakeDevice final : Platform::IAudioOutput {
    // The counter and the play list belong to the test and are held by reference. They must
    // outlive the device, so the test declares them before the output that owns it.
    explicit FakeDevice(int& alive, std::vector<std::string>& played) : alive(alive), played(played) {
        ++alive;
    }
    ~FakeDevice() override { --alive; }
    int AddClip(const Platform::AudioClip& clip) override {
        names.push_back(clip.Name);
        return static_cast<int>(names.size()) - 1;
    }
    // A handle is an index into this device's own names, and at() throws for a handle that was not
    // added to this device.
    void PlayOneShot(int clip, float) override { played.push_back(names.at(static_cast<std::size_t>(clip))); }
    bool IsSilent() const override { return false; }
    int& alive;
    std::vector<std::string>& played;
    std::vector<std::string> names;
};

} // namespace

TEST(RestingAudioOutputTest, OpensAtTheFirstSoundAndLetsTheDeviceGoWhenQuiet) {
    auto clock = std::make_shared<Platform::ManualClock>();
    Platform::Services::SetClock(clock);
    int opened = 0;
    int alive = 0;
    std::vector<std::string> played;
    Platform::RestingAudioOutput audio([&]() -> std::shared_ptr<Platform::IAudioOutput> {
        ++opened;
        return std::make_shared<FakeDevice>(alive, played);
    });
    // 500 samples at 1000 a second last 0.5 seconds, the length that the rest time is added to
    // below.
    const int flip = audio.AddClip({"flip", 1000, std::vector<std::int16_t>(500)}); // half a second
    const int draw = audio.AddClip({"draw", 1000, {}});
    EXPECT_EQ(opened, 0) << "no device before a sound plays";
    // A negative result means that there is no device left to wait for.
    EXPECT_LT(audio.Rest(), 0.0);

    audio.PlayOneShot(draw, 1.0f);
    audio.PlayOneShot(flip, 1.0f);
    EXPECT_EQ(opened, 1);
    EXPECT_EQ(played, (std::vector<std::string>{"draw", "flip"}));
    clock->Advance(1.0);
    // The clip ends at 0.5 and the device is kept REST_SECONDS longer. One second has passed, so
    // that sum less 1.0 is what remains.
    EXPECT_NEAR(audio.Rest(), 0.5 + Platform::RestingAudioOutput::REST_SECONDS - 1.0, 1e-9)
        << "kept while the clip plays and for the rest time after it";
    EXPECT_EQ(alive, 1);
    // The clock now stands at 1.0 + REST_SECONDS after the plays, half a second beyond the time
    // limit, and the call to Rest is what closes the device.
    clock->Advance(Platform::RestingAudioOutput::REST_SECONDS);
    EXPECT_LT(audio.Rest(), 0.0);
    EXPECT_EQ(alive, 0) << "the device is closed";

    audio.PlayOneShot(flip, 1.0f);
    EXPECT_EQ(opened, 2) << "the next sound opens a device again, with the same clips";
    // The new device starts with an empty name list, so this name can come back only if the clips
    // were added to it again in the same order.
    EXPECT_EQ(played.back(), "flip");
    // The clock is shared by the whole process and would otherwise stay in place for the tests
    // that follow.
    Platform::Services::Reset();
}

TEST(RestingAudioOutputTest, ASilentDeviceIsKeptAndNeverRetried) {
    int opened = 0;
    Platform::RestingAudioOutput audio([&]() -> std::shared_ptr<Platform::IAudioOutput> {
        ++opened;
        return std::make_shared<Platform::RecordingAudioOutput>();
    });
    const int clip = audio.AddClip({"flip", 1000, {}});
    // Before a device has been opened the output does not call itself silent; the answer changes
    // once the factory has returned a silent one.
    EXPECT_FALSE(audio.IsSilent());
    audio.PlayOneShot(clip, 1.0f);
    audio.PlayOneShot(clip, 1.0f);
    EXPECT_TRUE(audio.IsSilent());
    EXPECT_LT(audio.Rest(), 0.0);
    // A play after Rest shows that the silent device was not dropped, since the factory would then
    // have run a second time.
    audio.PlayOneShot(clip, 1.0f);
    EXPECT_EQ(opened, 1);
}
