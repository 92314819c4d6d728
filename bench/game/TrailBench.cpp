// One frame of a long card trail: the head moves, the trail records and places 100 flat cards, a
// spin and a shrink modifier act on them.

#include <benchmark/benchmark.h>

#include "../engine/AllocationCounter.h"

#include <memory>

#include "animation/CardTrail.h"
#include "animation/CardTrailModifierRotation.h"
#include "animation/CardTrailModifierScale.h"
#include "content/animations/AnimatedCards.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "manager/ObjectPoolManager.h"
#include "pool/ObjectPool.h"

namespace {

constexpr int TRAIL_CARDS = 100;

void BM_TrailFrame(benchmark::State& state) {
    Engine::Scene scene;
    scene.Clock().SetFixedStep(1.0 / 60.0);
    scene.GetScreen().SetSize(1080, 1920);
    Engine::SceneObject* head = nullptr;
    {
        Engine::BuildScope scope(scene);
        Engine::SceneObject& registryObject = scene.CreateObject("ObjectPoolManager");
        auto& registry = registryObject.AddComponent<Quorvel::Manager::ObjectPoolManager>();
        auto& pool = scene.CreateObject("CardInAnimationPool", &registryObject).AddComponent<ObjectPool>();
        pool.SetPoolableTemplate(Content::AnimatedCards::FlatCardTemplate());
        pool.DefaultInstanceCount = TRAIL_CARDS;
        registry.SetObjectsPool({Engine::Ref<ObjectPool>(&pool)});

        Engine::SceneObject& canvas = scene.CreateObject("Canvas");
        canvas.AddComponent<Engine::Canvas>();
        Engine::SceneObject& animation = scene.CreateObject("Animation", &canvas);
        animation.Transform().StretchToParent();
        head = &scene.CreateObject("Head", &animation);
        auto& trail = head->AddComponent<Quorvel::Animation::CardTrail>();
        auto& spin = head->AddComponent<Quorvel::Animation::CardTrailModifierRotation>();
        auto& shrink = head->AddComponent<Quorvel::Animation::CardTrailModifierScale>();
        spin.RotationSpeedZ = 3.0f;
        trail.ParentRT = &animation.Transform();
        trail.TrailSize = TRAIL_CARDS;
        trail.TrailModifiers = {&spin, &shrink};
        head->SetActive(false);
    }
    // The pool fills its reserve one card a frame; the trail starts on a warm pool.
    for (int i = 0; i < TRAIL_CARDS + 10; ++i) {
        scene.Frame();
    }
    head->SetActive(true);
    Engine::RectTransform& rect = head->Transform();
    float angle = 0.0f;
    // Every card gets a pose, and the lists their full length, before the measured frames.
    for (int i = 0; i < 2 * TRAIL_CARDS + 10; ++i) {
        angle += 0.02f;
        rect.SetAnchoredPosition({300.0f * std::cos(angle), 300.0f * std::sin(angle)});
        scene.Frame();
    }
    long long before = AllocationCount();
    for (auto _ : state) {
        angle += 0.02f;
        rect.SetAnchoredPosition({300.0f * std::cos(angle), 300.0f * std::sin(angle)});
        rect.SetLocalRotation(angle * 50.0f);
        scene.Frame();
    }
    state.counters["cards"] =
        static_cast<double>(head->GetComponent<Quorvel::Animation::CardTrail>()->Cards().size());
    state.counters["allocs_per_frame"] =
        static_cast<double>(AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_TrailFrame)->Unit(benchmark::kMicrosecond);

} // namespace
