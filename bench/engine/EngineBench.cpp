// Frame costs of a scene shaped like the board: seven columns of cards, the draw pile, the
// foundations and the buttons (about 300 images).

#include <benchmark/benchmark.h>

#include "../../tests/engine/BoardScene.h"
#include "AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

#include "controller/Game.h"
#include "controller/solver/Solver.h"

#include "engine/render/HeadlessBackend.h"
#include "engine/render/PictureFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Label.h"

using namespace Engine;

namespace {

// The board in a scene of its own on a fixed step of 1/60 s.
struct OwnScene {
    Scene Own;
    OwnScene() { Own.Clock().SetFixedStep(1.0 / 60.0); }
};
struct FixedBoard : OwnScene, EngineTest::BoardScene {
    FixedBoard() : EngineTest::BoardScene(Own) {}

    // Lifts a run of 13 cards out of the first column, as a drag does: the first card goes under
    // the moving layer, the 12 above it hang in its carry container. The card that leads it.
    SceneObject& LiftRun() {
        SceneObject& column = *Columns[0];
        SceneObject& lead = column.Child(6);
        SceneObject& carry = *lead.FindChild("carry");
        while (column.ChildCount() > 7) {
            column.Child(7).SetParent(&carry, true);
        }
        lead.SetParent(Dragged, true);
        return lead;
    }
};

// Solves one deal after another on a thread of its own, as the hint does while the player thinks,
// from construction to destruction.
class SolveBeside {
public:
    explicit SolveBeside(bool on) {
        if (on) {
            worker = std::thread([this] {
                for (std::int32_t seed = 1; !stop; ++seed) {
                    Quorvel::Controller::Game game(Quorvel::Model::RuleSetModel(), seed, 0);
                    Quorvel::Controller::SolveBudget budget;
                    budget.MaxMilliseconds = 1500;
                    Quorvel::Controller::Solver::Solve(*Quorvel::Controller::SolverPosition::FromGame(game),
                                                       budget, &stop);
                }
            });
        }
    }
    ~SolveBeside() {
        stop = true;
        if (worker.joinable()) {
            worker.join();
        }
    }

private:
    std::atomic<bool> stop{false};
    std::thread worker;
};

void BM_IdleFrame(benchmark::State& state) {
    SolveBeside solving(state.range(0) != 0);
    FixedBoard board;
    board.Warm();
    long long before = AllocationCount();
    for (auto _ : state) {
        board.TheScene.Frame();
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["images"] = static_cast<double>(board.TheScene.DrawList().size());
}
// 1: with a solve running beside the frames.
BENCHMARK(BM_IdleFrame)->ArgName("solving")->Arg(0)->Arg(1);

void BM_MovingFrame(benchmark::State& state) {
    SolveBeside solving(state.range(0) != 0);
    FixedBoard board;
    board.Warm();
    SceneObject& lead = board.LiftRun();
    board.Warm();
    Vector2 start = lead.Transform().LocalPosition();
    float step = 0.0f;
    long long before = AllocationCount();
    for (auto _ : state) {
        step += 1.0f;
        lead.Transform().SetLocalPosition(start + Vector2(step, step * 0.5f));
        board.TheScene.Frame();
        benchmark::DoNotOptimize(board.BuildQuads());
        if (step > 200.0f) {
            step = 0.0f;
        }
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_MovingFrame)->ArgName("solving")->Arg(0)->Arg(1);

void BM_HeadlessRaster1080x1920(benchmark::State& state) {
    FixedBoard board;
    board.TheScene.GetScreen().SetSize(1080, 1920);
    board.Warm();
    HeadlessBackend backend(1080, 1920);
    SceneRenderer renderer(backend.Renderer());
    renderer.Render(board.TheScene);
    for (auto _ : state) {
        renderer.Render(board.TheScene);
        SDL_RenderFlush(backend.Renderer());
    }
    state.counters["quads"] = static_cast<double>(renderer.QuadsDrawn());
    if (const char* path = std::getenv("ENGINE_BENCH_SCREENSHOT")) {
        PictureFile::Save(backend.Capture(), path);
    }
}
BENCHMARK(BM_HeadlessRaster1080x1920)->Unit(benchmark::kMillisecond);

// A dragged run of cards at 1080 x 1920, drawn the window's way (only where quads changed)
// with argument 1, or drawn in full every frame with 0.
void BM_MovingRaster1080x1920(benchmark::State& state) {
    FixedBoard board;
    board.TheScene.GetScreen().SetSize(1080, 1920);
    board.Warm();
    SceneObject& lead = board.LiftRun();
    board.Warm();
    HeadlessBackend backend(1080, 1920);
    SceneRenderer renderer(backend.Renderer());
    const bool changesOnly = state.range(0) != 0;
    const Vector2 start = lead.Transform().LocalPosition();
    float step = 0.0f;
    for (auto _ : state) {
        step = step > 200.0f ? 0.0f : step + 1.0f;
        lead.Transform().SetLocalPosition(start + Vector2(step, step * 0.5f));
        board.TheScene.Frame();
        if (changesOnly) {
            renderer.RenderChanges(board.TheScene);
        } else {
            renderer.Render(board.TheScene);
        }
        SDL_RenderFlush(backend.Renderer());
    }
    state.counters["quads"] = static_cast<double>(renderer.QuadsDrawn());
}
BENCHMARK(BM_MovingRaster1080x1920)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
