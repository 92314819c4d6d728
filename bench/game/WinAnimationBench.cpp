// Frame costs of each win animation in the game's own scene (the board under it, the celebration's
// canvases, the pools): the frames of the animation beat, from its first frame to its end report.
// The argument is the animation's index in the collection. Reported per frame: the mean as the
// benchmark's time, the slowest frame as "max_us".

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <memory>

#include "content/BoardScene.h"
#include "controller/PlayerProfile.h"
#include "engine/core/Scene.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SceneRenderer.h"
#include "manager/GameManager.h"
#include "manager/WinAnimationManager.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Services.h"
#include "platform/SharedRandom.h"

namespace {

using Beat = Quorvel::Manager::WinAnimationManager::Beat;
using Clock = std::chrono::steady_clock;

class NoLog final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

struct GameScene {
    NoLog log;
    Engine::Scene Scene;
    Quorvel::Manager::WinAnimationManager* Manager = nullptr;

    GameScene(int width, int height) {
        Platform::Services::SetLogSink(&log);
        Platform::Services::SetPreferences(std::make_shared<Platform::MemoryPreferenceStore>());
        auto random = std::make_shared<Platform::SharedRandom>();
        random->Seed(11);
        Platform::Services::SetRandom(random);
        Scene.Clock().SetFixedStep(1.0 / 60.0);
        Scene.GetScreen().SetSize(width, height);
        {
            Engine::BuildScope scope(Scene);
            Content::BoardScene::Build(Scene);
        }
        // Start-up, the deal, and the pools' reserves.
        for (int i = 0; i < 300; ++i) {
            Scene.Frame();
        }
        Manager = Quorvel::Manager::WinAnimationManager::Instance();
    }
    ~GameScene() { Platform::Services::Reset(); }

    void Choose(int index) {
        Quorvel::Controller::PlayerProfile& profile =
            *Quorvel::Manager::GameManager::Instance()->PlayerProfile();
        profile.UnlockedAnimationsIndex.clear();
        for (int i = 0; i < Manager->AnimationCount(); ++i) {
            profile.UnlockedAnimationsIndex.push_back(i);
        }
        profile.PlayRandomAnimations = false;
        profile.SelectedAnimation = index;
    }
    // Runs frames until the animation beat begins.
    void StartAnimation(int index) {
        Choose(index);
        Manager->ShowWinCanvas();
        for (int i = 0; i < 600 && Manager->CurrentBeat() != Beat::Animation; ++i) {
            Scene.Frame();
        }
    }
    void Finish() {
        Manager->HideWinPopup();
        Scene.Frame();
    }
};

// `measure` runs once for each frame of the animation beat and returns the seconds it timed.
template <class Measure> void PerFrame(benchmark::State& state, GameScene& game, Measure measure) {
    const int index = static_cast<int>(state.range(0));
    if (index >= game.Manager->AnimationCount()) {
        state.SkipWithError("no such animation");
        return;
    }
    double slowest = 0.0;
    for (auto _ : state) {
        game.StartAnimation(index);
        double total = 0.0;
        int frames = 0;
        while (game.Manager->CurrentBeat() == Beat::Animation && frames < 60 * 15) {
            const double seconds = measure();
            total += seconds;
            slowest = std::max(slowest, seconds);
            ++frames;
        }
        state.SetIterationTime(frames > 0 ? total / frames : 0.0);
        game.Finish();
    }
    state.counters["max_us"] = slowest * 1e6;
}

double Since(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_WinAnimationFrame(benchmark::State& state) {
    GameScene game(540, 960);
    PerFrame(state, game, [&game] {
        const auto start = Clock::now();
        game.Scene.Frame();
        return Since(start);
    });
}
BENCHMARK(BM_WinAnimationFrame)
    ->DenseRange(0, 8)
    ->UseManualTime()
    ->Iterations(3)
    ->Unit(benchmark::kMicrosecond);

void BM_WinAnimationRaster540x960(benchmark::State& state) {
    GameScene game(540, 960);
    Engine::HeadlessBackend backend(540, 960);
    Engine::SceneRenderer renderer(backend.Renderer());
    renderer.Render(game.Scene);
    PerFrame(state, game, [&] {
        game.Scene.Frame();
        const auto start = Clock::now();
        renderer.Render(game.Scene);
        SDL_RenderFlush(backend.Renderer());
        return Since(start);
    });
}
BENCHMARK(BM_WinAnimationRaster540x960)
    ->DenseRange(0, 8)
    ->UseManualTime()
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

} // namespace
