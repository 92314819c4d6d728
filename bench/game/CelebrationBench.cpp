// Frame costs of the win celebration in the real board scene: update and layout of one frame of
// each win animation at its busiest, with the heap allocations those frames make, and the
// headless raster of such a frame at 540 x 960 and 1080 x 1920 on the software renderer.

#include <benchmark/benchmark.h>

#include <memory>

#include "../engine/AllocationCounter.h"
#include "content/BoardScene.h"
#include "content/animations/WinAnimations.h"
#include "controller/PlayerProfile.h"
#include "engine/core/Scene.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/SceneRenderer.h"
#include "manager/GameManager.h"
#include "manager/WinAnimationManager.h"
#include "model/PlayerProfileModelJson.h"
#include "platform/MemoryPreferenceStore.h"
#include "platform/Services.h"

#include <SDL.h>

namespace {

using Beat = Quorvel::Manager::WinAnimationManager::Beat;

class NoLog final : public Platform::ILogSink {
public:
    void Write(Platform::LogLevel, std::string_view) override {}
};

// The board scene (540 x 960 unless told) with every animation unlocked and `index` selected.
struct CelebrationScene {
    // Seconds into each animation where the most cards move at once.
    static constexpr float BUSIEST[] = {2.5f, 2.8f, 2.0f, 2.5f, 2.8f, 3.2f, 3.0f, 1.9f, 2.8f};

    NoLog Log;
    std::shared_ptr<Platform::MemoryPreferenceStore> Store =
        std::make_shared<Platform::MemoryPreferenceStore>();
    std::unique_ptr<Engine::Scene> Scene;
    Content::BoardScene::Parts Parts;
    int Index;

    explicit CelebrationScene(int index, int width = 540, int height = 960) : Index(index) {
        Platform::Services::SetLogSink(&Log);
        Platform::Services::SetPreferences(Store);
        Quorvel::Model::PlayerProfileModel profile;
        // The whole collection is unlocked, so the selection applies.
        for (std::int32_t i = 0; i < static_cast<std::int32_t>(Content::WinAnimations::Templates().size());
             ++i) {
            profile.UnlockedAnimationsIndex.push_back(i);
        }
        profile.PlayRandomAnimations = false;
        profile.SelectedAnimation = index;
        Store->SetString(Quorvel::Controller::PlayerProfile::PLAYER_PREF_PLAYER_PROFILE,
                         *Quorvel::Model::PlayerProfileModelJson::Write(profile));
        Scene = std::make_unique<Engine::Scene>();
        Scene->Clock().SetFixedStep(1.0 / 60.0);
        Scene->GetScreen().SetSize(width, height);
        {
            Engine::BuildScope scope(*Scene);
            Parts = Content::BoardScene::Build(*Scene);
        }
        Frames(200); // start-up, the deal, the pools' reserves
        Restart();
    }
    ~CelebrationScene() {
        Parts = {};
        Scene.reset();
        Platform::Services::Reset();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            Scene->Frame();
        }
    }
    // A fresh celebration, run to the busiest moment of its animation.
    void Restart() {
        Quorvel::Manager::GameManager::Instance()->FakeGameWin();
        Quorvel::Manager::WinAnimationManager& manager = *Parts.Celebration.Manager;
        while (manager.CurrentBeat() != Beat::Animation) {
            Scene->Frame();
        }
        Frames(static_cast<int>(BUSIEST[Index] * 60.0f) - 30);
        started = Scene->Clock().FrameCount();
    }
    // Sixty frames around the busiest moment, then start over.
    bool Spent() const { return Scene->Clock().FrameCount() - started >= 60; }

    std::int64_t started = 0;
};

void BM_CelebrationFrame(benchmark::State& state) {
    CelebrationScene c(static_cast<int>(state.range(0)));
    long long allocations = 0;
    long long frames = 0;
    for (auto _ : state) {
        if (c.Spent()) {
            state.PauseTiming();
            c.Restart();
            state.ResumeTiming();
        }
        const long long before = AllocationCount();
        c.Scene->Frame();
        allocations += AllocationCount() - before;
        ++frames;
    }
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
    state.SetLabel(c.Parts.Celebration.AnimationCanvas->AnimationObject() != nullptr
                       ? c.Parts.Celebration.AnimationCanvas->AnimationObject()->Name()
                       : "none");
}
BENCHMARK(BM_CelebrationFrame)->DenseRange(0, 8)->Unit(benchmark::kMicrosecond);

// Mean time to draw one frame of animation N whole at the given size, on the software renderer.
void CelebrationRaster(benchmark::State& state, int width, int height) {
    CelebrationScene c(static_cast<int>(state.range(0)), width, height);
    Engine::HeadlessBackend backend(width, height);
    Engine::SceneRenderer renderer(backend.Renderer());
    renderer.Render(*c.Scene);
    for (auto _ : state) {
        state.PauseTiming();
        if (c.Spent()) {
            c.Restart();
        }
        c.Scene->Frame();
        state.ResumeTiming();
        renderer.Render(*c.Scene);
        SDL_RenderFlush(backend.Renderer());
    }
    state.counters["filled_here"] = static_cast<double>(renderer.QuadsFilledHere());
    state.counters["quads"] = static_cast<double>(renderer.QuadsDrawn());
    state.counters["hidden"] = static_cast<double>(renderer.QuadsHidden());
}

void BM_CelebrationRaster540x960(benchmark::State& state) {
    CelebrationRaster(state, 540, 960);
}
BENCHMARK(BM_CelebrationRaster540x960)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

void BM_CelebrationRaster1080x1920(benchmark::State& state) {
    CelebrationRaster(state, 1080, 1920);
}
BENCHMARK(BM_CelebrationRaster1080x1920)->DenseRange(0, 8)->Unit(benchmark::kMillisecond);

} // namespace
