/*
 * Builds a board that can deal, fly cards and play sounds, and drives it frame by frame for the
 * animation tests. The constructor wires the animations to the manager before start-up, and the
 * other helpers work on that running board. Waiting is done by polling a condition between frames,
 * mostly on whether any card flight is left in the scene.
 */
#include "game/view/AnimBoard.h"

#include <gtest/gtest.h>

#include "controller/RulesTestSupport.h"
#include "engine/core/SceneObject.h"
#include "platform/Services.h"
#include "sound/AudioSource.h"

namespace ViewTest {

namespace {

// Returns the same output it installs, so a test can inspect what the board played.
std::shared_ptr<Platform::RecordingAudioOutput> installAudio() {
    auto audio = std::make_shared<Platform::RecordingAudioOutput>();
    Platform::Services::SetAudio(audio);
    return audio;
}

} // namespace

AnimBoard::AnimBoard() : Audio(installAudio()) {
    Engine::Scene& scene = Board.Scene;
    {
        Engine::BuildScope scope(scene);
        Engine::SceneObject& soundObject = scene.CreateObject("SoundManager");
        Sound = &soundObject.AddComponent<SoundManager>();
        Sound->SetManagerSource(&soundObject.AddComponent<AudioSource>());
        for (int i = 0; i < DRAW_CLIP_COUNT; ++i) {
            // Each clip gets its own name, "draw-0" to "draw-5", so they can be told apart.
            Sound->CardDrawClips.push_back(
                SoundClip::Register({"draw-" + std::to_string(i), 44100, {0, 9, 0}}));
        }
        Deal = &scene.CreateObject("StartingAnimation").AddComponent<GameDistributionAnimation>();
        Deal->Manager = Board.Manager;
        Run = &scene.CreateObject("AutoWinAnimation").AddComponent<AutoWinAnimation>();
        Run->Manager = Board.Manager;
    }
    // Both must be set before StartUp() runs the board.
    Board.Manager->StartingAnimation = Deal;
    Board.Manager->AutoWinAnimation = Run;
    Board.StartUp();
}

// Checks before each frame and once more after the last: a condition that already holds costs no
// frame, and a limit of 2 allows two frames and three checks.
bool AnimBoard::FramesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (done()) {
            return true;
        }
        Board.Scene.Frame();
    }
    return done();
}

// Searches below every root. Ask again after running frames, since finished flights drop out of
// the list.
std::vector<CardTravelAnimation*> AnimBoard::Flights() const {
    std::vector<CardTravelAnimation*> flights;
    for (std::size_t i = 0; i < Board.Scene.RootCount(); ++i) {
        Board.Scene.Root(i).GetComponentsInChildren(flights, true);
    }
    return flights;
}

bool AnimBoard::Calm() const {
    return Flights().empty() && !Deal->IsRunning();
}

// The flight must exist as soon as the tap returns, because an empty list ends the wait at once.
void AnimBoard::StoreByTap(const std::string& card) {
    Board.Tap(TestBoard::GrabPoint(Board.ViewOf(card)));
    EXPECT_TRUE(FramesUntil([this] { return Flights().empty(); })) << card;
}

void AnimBoard::StoreByDrag(const std::string& card) {
    Quorvel::Controller::Card* target = Board.CardOf(card);
    Engine::RectTransform* foundation = nullptr;
    for (AceCardStackView* view : Board.Foundations) {
        const auto& cards = view->AceStack()->Cards();
        // The suit is read from a foundation's first card, so the foundation must already be
        // started; an Ace finds none and fails the assertion below.
        if (!cards.empty() && cards.front()->CardColor() == target->CardColor()) {
            foundation = &view->RT();
        }
    }
    ASSERT_NE(foundation, nullptr) << card;
    Board.Drag(TestBoard::GrabPoint(Board.ViewOf(card)), TestBoard::CenterOf(*foundation));
    Board.Frames(2);
}

void AnimBoard::ArrangeFinish() {
    Board.Arrange([](Quorvel::Controller::Game& game) {
        const char* suits[] = {"H", "S", "D", "C"};
        // For f = 0, foundation 0 gets Ace to Nine of Hearts and column 1 King to Ten. Four suits
        // of 9 + 4 cards make 52, so column 0 gets none.
        for (int f = 0; f < 4; ++f) {
            std::string s = suits[f];
            RulesTest::Lay(game, RulesTest::Foundation(game, f),
                           "A" + s + " 2" + s + " 3" + s + " 4" + s + " 5" + s + " 6" + s + " 7" + s + " 8" +
                               s + " 9" + s);
            RulesTest::Lay(game, RulesTest::Column(game, f + 1), "K" + s + " Q" + s + " J" + s + " 10" + s);
        }
    });
}

// Counts lines, not occurrences: a line holding the fragment twice adds one.
int AnimBoard::LogCount(const std::string& fragment) const {
    int count = 0;
    for (const auto& line : Board.Log.Lines()) {
        if (line.Text.find(fragment) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

} // namespace ViewTest
