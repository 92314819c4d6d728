/*
 * Drives the sound manager against an output that records plays, and checks which clip was asked
 * for, in what order and at what volume. The fixture builds managers whose clip names carry their
 * list index, so recorded plays can be compared with the manager's memory of recent picks. The
 * pick rule is also tested alone, with scripted draws in place of random ones. Tests on the built
 * scene use the real card sounds, whose lists stay empty until the scene's later work runs or a
 * sound is asked for. The last test plays through the mixer instead of the recorder.
 */
#include "sound/SoundManager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "content/sound/CardSounds.h"
#include "content/sound/SoundScene.h"
#include "engine/EngineTestSupport.h"
#include "engine/core/Ref.h"
#include "platform/Log.h"
#include "platform/MixerAudioOutput.h"
#include "platform/RecordingAudioOutput.h"

using Platform::LogLevel;

namespace {

class SoundManagerTest : public ::testing::Test {
protected:
    // Members are initialised before the constructor body runs, so `output` already exists here
    // although it is declared last. Each test gets its own fixture and so starts with no recorded
    // plays.
    SoundManagerTest() { Platform::Services::SetAudio(output); }

    // A manager on its own object with clips "draw-<i>" and "distribute-<i>" and, if asked, a source.
    SoundManager& Make(int draws, int distributes, bool withSource = true) {
        // The scope lasts until Make() returns, so the source and the clips are in place before it
        // closes.
        Engine::BuildScope scope(f.Scene);
        Engine::SceneObject& o = f.Scene.CreateObject("SoundManager");
        SoundManager& manager = o.AddComponent<SoundManager>();
        if (withSource) {
            manager.SetManagerSource(&o.AddComponent<AudioSource>());
        }
        for (int i = 0; i < draws; ++i) {
            // The number in the name is the clip's index in its list, which Played() reads back.
            // The three samples are only filler.
            manager.CardDrawClips.push_back(
                SoundClip::Register({"draw-" + std::to_string(i), 44100, {0, 9, 0}}));
        }
        for (int i = 0; i < distributes; ++i) {
            manager.CardDistributeClips.push_back(
                SoundClip::Register({"distribute-" + std::to_string(i), 44100, {0, 9, 0}}));
        }
        return manager;
    }

    // The list indices of the recorded plays whose names start with `prefix`, in play order.
    std::vector<int> Played(const std::string& prefix) const {
        std::vector<int> out;
        for (const auto& play : output->Plays()) {
            if (play.Clip.starts_with(prefix)) {
                // "draw-7" with the prefix "draw-" gives 7. What follows the prefix must start
                // with a number, or std::stoi throws.
                out.push_back(std::stoi(play.Clip.substr(prefix.size())));
            }
        }
        return out;
    }

    EngineTest::FixedScene f;
    // The test keeps its own pointer to the output it hands to the services, so that it can read
    // the plays afterwards.
    std::shared_ptr<Platform::RecordingAudioOutput> output =
        std::make_shared<Platform::RecordingAudioOutput>();
};

// Hands out scripted draws and counts them.
struct ScriptedDraws {
    std::vector<int> Values;
    std::size_t Used = 0;
    // at() throws when the script runs out, so a pick that draws more often than planned fails the
    // test instead of reading past the end. Used only counts for the caller if the draws are
    // passed on by reference.
    int operator()() { return Values.at(Used++); }
};

} // namespace

TEST(SoundManagerPick, RedrawsOnceAndKeepsTheLastPicks) {
    struct Case {
        const char* What;
        std::vector<int> Memory;
        std::vector<int> Draws;
        int Max;
        int Pick;
        std::size_t DrawsUsed;
        std::vector<int> MemoryAfter;
    };
    // The memory holds at most Max + 1 picks, the newest last. In the second case 2 is in {1, 2},
    // so 3 is drawn and kept, giving {1, 2, 3}. In the third case the redraw gives 1, which is
    // kept although it is in the memory, and the scripted 3 stays unused. With Max 3 and four
    // picks held, the first one drops out.
    const Case cases[] = {
        {"a draw not in the memory is kept", {1, 2}, {3, 1}, 3, 3, 1, {1, 2, 3}},
        {"a first draw in the memory is drawn again", {1, 2}, {2, 3}, 3, 3, 2, {1, 2, 3}},
        {"the second draw is kept even when in the memory", {1, 2}, {2, 1, 3}, 3, 1, 2, {1, 2, 1}},
        {"the oldest pick leaves a full memory", {0, 1, 2, 3}, {4}, 3, 4, 1, {1, 2, 3, 4}},
        {"a redraw into a full memory still drops the oldest", {0, 1, 2, 3}, {0, 0}, 3, 0, 2, {1, 2, 3, 0}},
        {"with 0 the memory is the last pick", {5}, {5, 6}, 0, 6, 2, {6}},
        {"an empty memory takes the first draw", {}, {2}, 0, 2, 1, {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.What);
        std::vector<int> memory = c.Memory;
        ScriptedDraws draws{c.Draws};
        EXPECT_EQ(SoundManager::PickClipIndex(draws, memory, c.Max), c.Pick);
        EXPECT_EQ(draws.Used, c.DrawsUsed);
        EXPECT_EQ(memory, c.MemoryAfter);
    }
}

TEST(SoundManagerPick, AfterFivePicksTheMemoryHoldsTheLastFourInOrder) {
    std::vector<int> memory;
    // Five different values, so each is taken on its first draw; a redraw would run past the
    // script and throw. The fifth pick pushes out the 4.
    ScriptedDraws draws{{4, 0, 3, 1, 2}};
    for (int i = 0; i < 5; ++i) {
        SoundManager::PickClipIndex(draws, memory, 3);
    }
    EXPECT_EQ(memory, (std::vector<int>{0, 3, 1, 2}));
}

TEST_F(SoundManagerTest, EachListPlaysItsOwnClipsAndKeepsItsOwnMemory) {
    SoundManager& manager = Make(8, 3);
    manager.SeedRandom(7);
    for (int i = 0; i < 5; ++i) {
        manager.PlayRandomCardDraw();
    }
    const std::vector<int> draws = Played("draw-");
    // Must stop here on failure, since begin() + 1 below needs at least one element.
    ASSERT_EQ(draws.size(), 5u);
    // Five plays against a memory of four: the first play has been forgotten, the rest remain in
    // play order.
    EXPECT_EQ(manager.LastCardDrawClipPlayedIndex(), std::vector<int>(draws.begin() + 1, draws.end()));
    EXPECT_TRUE(manager.LastCardDistributeClipPlayedIndex().empty());

    manager.PlayRandomCardDistribute();
    manager.PlayRandomCardDistribute();
    // Two picks do not fill the memory, so it equals the whole list of plays.
    EXPECT_EQ(manager.LastCardDistributeClipPlayedIndex(), Played("distribute-"));
    EXPECT_EQ(output->PlayCount(), 7u);
    for (const auto& play : output->Plays()) {
        EXPECT_EQ(play.Volume, 1.0f) << "a new source plays at full volume";
    }
}

TEST_F(SoundManagerTest, VolumeIsClampedOnItsWayToTheOutput) {
    SoundManager& manager = Make(2, 2);
    const struct {
        float Given;
        float Heard;
    } cases[] = {{-0.5f, 0.0f}, {1.7f, 1.0f}, {0.25f, 0.25f},
                 {0.0f, 0.0f},  {1.0f, 1.0f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    // The expected volumes are 0, 0.25 and 1, which a float holds exactly, so plain equality
    // works. NaN needs handling of its own on the way, because std::clamp would hand it back
    // unchanged.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.Given);
        manager.SetAudioSourceVolume(c.Given);
        EXPECT_EQ(manager.ManagerSource()->Volume(), c.Heard);
        manager.PlayRandomCardDraw();
        manager.PlayRandomCardDistribute();
        // Plays pile up over the cases, so the last two belong to this one. The check also keeps
        // size() - 2 from wrapping below zero.
        ASSERT_GE(output->Plays().size(), 2u);
        EXPECT_EQ(output->Plays().back().Volume, c.Heard);
        EXPECT_EQ(output->Plays()[output->Plays().size() - 2].Volume, c.Heard);
    }
}

TEST_F(SoundManagerTest, WithoutASourceNothingPlays) {
    // Captures from the start to the end of the test: a missing source is silent, unlike an empty
    // clip list, which warns.
    Platform::LogCapture log;
    SoundManager& unset = Make(2, 2, false);
    unset.SetAudioSourceVolume(0.5f);
    unset.PlayRandomCardDraw();
    unset.PlayRandomCardDistribute();
    EXPECT_EQ(output->PlayCount(), 0u);
    // No pick is remembered for a sound that could not play.
    EXPECT_TRUE(unset.LastCardDrawClipPlayedIndex().empty());
    // The first manager has to be gone before the next is made, because a second manager removes
    // itself while the place is taken.
    f.Scene.Destroy(unset.Object());
    f.Scene.Frame();

    SoundManager& manager = Make(2, 2);
    // Destroys only the source component; the manager and its object live on and must cope without
    // it.
    f.Scene.Destroy(*manager.ManagerSource());
    f.Scene.Frame();
    EXPECT_EQ(manager.ManagerSource(), nullptr) << "a destroyed source reads as missing";
    manager.SetAudioSourceVolume(0.5f);
    manager.PlayRandomCardDraw();
    EXPECT_EQ(output->PlayCount(), 0u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SoundManagerTest, AnEmptyListPlaysNothingAndSaysSoOnce) {
    SoundManager& manager = Make(2, 0);
    Platform::LogCapture log;
    for (int i = 0; i < 3; ++i) {
        manager.PlayRandomCardDistribute();
    }
    EXPECT_EQ(output->PlayCount(), 0u);
    // Counts all warnings first and then those with the expected text: both being 1 means that
    // three calls gave this one warning and no other.
    EXPECT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "SoundManager.PlayRandomCardDistribute - no clip to play"), 1);
    EXPECT_TRUE(manager.LastCardDistributeClipPlayedIndex().empty());
    manager.PlayRandomCardDraw();
    EXPECT_EQ(output->PlayCount(), 1u) << "the other list still plays";
}

TEST_F(SoundManagerTest, ASecondManagerRemovesItself) {
    SoundManager& first = Make(1, 1);
    SoundManager& second = Make(1, 1);
    // `second` must not be used once its object is destroyed, so a Ref is taken beforehand; it
    // reads as false when the object is gone.
    Engine::Ref<Engine::SceneObject> secondObject(second.Object());
    // The first manager keeps the place even before the frame in which the second one goes.
    EXPECT_EQ(SoundManager::Instance(), &first);
    f.Scene.Frame();
    EXPECT_FALSE(secondObject);
    EXPECT_EQ(SoundManager::Instance(), &first);
    f.Scene.Destroy(first.Object());
    f.Scene.Frame();
    EXPECT_EQ(SoundManager::Instance(), nullptr);
    SoundManager& third = Make(1, 1);
    EXPECT_EQ(SoundManager::Instance(), &third) << "a new one may claim the place once it is free";
}

TEST_F(SoundManagerTest, TheSceneBuildsTheManagerWithTheCardSounds) {
    SoundManager& manager = Content::SoundScene::Build(f.Scene);
    f.Scene.Frame();
    EXPECT_EQ(SoundManager::Instance(), &manager);
    EXPECT_EQ(manager.Object().Name(), "SoundManager");
    ASSERT_NE(manager.ManagerSource(), nullptr);
    // The source sits on the manager's own object, so destroying that object takes both.
    EXPECT_EQ(&manager.ManagerSource()->Object(), &manager.Object());
    // Made as the scene's later work, after the first picture, not while the scene is built.
    EXPECT_TRUE(manager.CardDrawClips.empty());
    ASSERT_TRUE(f.Scene.HasLaterWork());
    // The work happens in the condition: each call does some of it, and false ends the loop.
    while (f.Scene.RunLaterWork()) {
    }
    EXPECT_EQ(manager.CardDrawClips.size(), Content::CardSounds::DrawShapes().size());
    EXPECT_EQ(manager.CardDistributeClips.size(), Content::CardSounds::DistributeShapes().size());
    EXPECT_EQ(manager.MaxLastClipRandomReroll, 3);

    manager.SetAudioSourceVolume(0.6f);
    for (int card = 0; card < 28; ++card) { // a deal
        manager.PlayRandomCardDraw();
    }
    manager.PlayRandomCardDistribute();
    // Stops on a wrong count, because the loop below reads the first 28 plays by index.
    ASSERT_EQ(output->PlayCount(), 29u);
    for (std::size_t i = 0; i < 28; ++i) {
        EXPECT_TRUE(output->Plays()[i].Clip.starts_with("card-draw-")) << output->Plays()[i].Clip;
        EXPECT_FLOAT_EQ(output->Plays()[i].Volume, 0.6f);
    }
    EXPECT_TRUE(output->Plays().back().Clip.starts_with("card-distribute-"));
}

// A sound asked for before the later work ran makes the clips first; the later work then finds
// them made, and a manager gone by then is no fault.
TEST_F(SoundManagerTest, TheFirstSoundMakesTheClipsWhenTheLaterWorkHasNotYet) {
    SoundManager& manager = Content::SoundScene::Build(f.Scene);
    f.Scene.Frame();
    // No later work has run yet, so this call has to make the clips itself. It fills the card
    // lists too, not only the win clip, as the checks below show.
    manager.PlayWin();
    ASSERT_EQ(output->PlayCount(), 1u);
    EXPECT_EQ(output->Plays()[0].Clip, "win-chime");
    ASSERT_EQ(manager.CardDrawClips.size(), Content::CardSounds::DrawShapes().size());
    // Handles are noted before the later work runs; if it registered the clips again, the lists
    // would hold other handles.
    const int firstDraw = manager.CardDrawClips.front().Handle;
    const int win = manager.WinClip.Handle;
    while (f.Scene.RunLaterWork()) {
    }
    EXPECT_EQ(manager.CardDrawClips.front().Handle, firstDraw) << "made once";
    EXPECT_EQ(manager.WinClip.Handle, win);

    // Frees the place, so that the manager built next is not removed as a second one.
    f.Scene.Destroy(manager.Object());
    f.Scene.Frame();
    SoundManager& gone = Content::SoundScene::Build(f.Scene);
    // Destroying the manager leaves the queued work in the scene. Running it must neither touch
    // the lost manager nor play anything, so the count stays at the one win sound.
    f.Scene.Destroy(gone.Object());
    f.Scene.Frame();
    ASSERT_TRUE(f.Scene.HasLaterWork());
    while (f.Scene.RunLaterWork()) {
    }
    EXPECT_EQ(output->PlayCount(), 1u);
}

// Over many draws with the default seed: the same clip twice in a row, or one of the last four,
// is much rarer than a plain random pick would make it, and every clip is still heard its share.
TEST_F(SoundManagerTest, TheSameClipIsSeldomHeardTwiceInARow) {
    SoundManager& manager = Make(8, 0);
    constexpr int PLAYS = 4000;
    for (int i = 0; i < PLAYS; ++i) {
        manager.PlayRandomCardDraw();
    }
    const std::vector<int> picks = Played("draw-");
    ASSERT_EQ(picks.size(), static_cast<std::size_t>(PLAYS));
    int twiceInARow = 0;
    int amongLastFour = 0;
    std::vector<int> count(8, 0);
    for (std::size_t i = 0; i < picks.size(); ++i) {
        ++count[static_cast<std::size_t>(picks[i])];
        // The test for i >= 1 comes first, so the very first pick is never compared with one
        // before it.
        twiceInARow += i >= 1 && picks[i] == picks[i - 1];
        // Stops at the start of the list for the first few picks. The break counts a pick once
        // even when it matches several of the last four.
        for (std::size_t back = 1; back <= 4 && back <= i; ++back) {
            if (picks[i] == picks[i - back]) {
                ++amongLastFour;
                break;
            }
        }
    }
    // With eight clips a plain random pick repeats the last one 1/8 of the time and one of the last
    // four about 40 % of the time. With the memory a repeat needs a first draw in the memory (about
    // 1/2) and a second draw on the same clip: about 1/16, and about 1/4 for one of the last four.
    EXPECT_LT(twiceInARow, PLAYS * 9 / 100);
    // Out of 4000 plays this allows 1280, between the 1000 or so expected with the memory and the
    // 1650 or so without. The limit before it is 360, between 250 and 500.
    EXPECT_LT(amongLastFour, PLAYS * 32 / 100);
    for (int c : count) {
        // An even share is 500 plays a clip, so each must be heard more than 350 and fewer than
        // 650 times.
        EXPECT_GT(c, PLAYS / 8 * 7 / 10);
        EXPECT_LT(c, PLAYS / 8 * 13 / 10);
    }
}

// The card sounds as the program plays them: on the mixer (SDL's dummy driver, no speaker needed).
TEST(SoundManagerOnTheMixer, CardSoundsAreAcceptedAndPlayed) {
    const char* before = std::getenv("SDL_AUDIODRIVER");
    // Copied into a string at once, because setenv may invalidate the pointer that getenv
    // returned.
    const std::optional<std::string> previous = before ? std::optional<std::string>(before) : std::nullopt;
    // Has to be set before the mixer opens, since SDL picks its audio driver at that point.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    {
        std::string reason;
        std::shared_ptr<Platform::MixerAudioOutput> mixer = Platform::MixerAudioOutput::Open(reason);
        ASSERT_NE(mixer, nullptr) << reason;
        Platform::Services::SetAudio(mixer);
        Platform::LogCapture log;
        EngineTest::FixedScene f;
        SoundManager& manager = Content::SoundScene::Build(f.Scene);
        manager.SetAudioSourceVolume(0.5f);
        for (int card = 0; card < 28; ++card) {
            // Neither a frame nor the later work has run, so the first draw also makes the clips.
            manager.PlayRandomCardDraw();
            // Checked after each play: 28 sounds follow one another without a pause, and each of
            // them must get a channel.
            ASSERT_GE(mixer->LastChannel(), 0);
        }
        manager.PlayRandomCardDistribute();
        EXPECT_GE(mixer->LastChannel(), 0);
        EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    }
    // An empty optional means the variable was not set at all, which differs from being set to an
    // empty string, so in that case it is removed again.
    if (previous) {
        setenv("SDL_AUDIODRIVER", previous->c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}
