// Cards rain down the screen in two sweeps, one from each side, turning as they fall; the
// animation removes itself (and ends) once the last card is gone.

#include "animation/CardInAnimationHolder.h"
#include "animation/DestroyAfterDelay.h"
#include "animation/InstantiateAtIntervals.h"
#include "content/SceneValues.h"
#include "content/animations/AnimatedCards.h"
#include "content/animations/AnimationKit.h"
#include "content/animations/WinAnimations.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"
#include "platform/Services.h"

namespace Content::Animations {

namespace {

using Kit = AnimationKit;

constexpr int DROPS_PER_SWEEP = 10;
constexpr float DROP_INTERVAL = 0.17f;
constexpr float LANE_STEP = 98.0f;
constexpr float FIRST_LANE = 95.0f;
constexpr float SECOND_SWEEP_DELAY = 0.55f;
// Both the upper bound for a random fall and a term in the animation's total time, so the two stay
// in step.
constexpr float LONGEST_FALL = 2.1f;

// One falling card, in a lane that covers the animation; the spawner shifts each lane sideways. The
// sweep's last card takes the longest fall, so the rain's end is where its last card leaves.
std::shared_ptr<const Engine::Template> Drop(float delay) {
    auto dropped = std::make_shared<int>(0);
    return std::make_shared<const Engine::Template>("RainDrop", [delay, dropped](Engine::SceneObject& lane) {
        lane.Transform().StretchToParent();
        Platform::IRandom& random = Platform::Services::Random();
        auto& card = AnimatedCards::AddFlatCard(lane, "Card", SceneValues::ANIMATION_CARD_WIDTH);
        card.ShowFront = true;
        card.CardColor = Quorvel::Model::CardColor::None; // a random front
        Engine::RectTransform& rect = card.Transform();
        rect.SetAnchors({0.0f, 1.1f}, {0.0f, 1.1f});
        rect.SetAnchoredPosition({FIRST_LANE, 0.0f});

        const float drawn = random.Range(1.55f, LONGEST_FALL);
        const float fall = ++*dropped == DROPS_PER_SWEEP ? LONGEST_FALL : drawn;
        const float turn = random.Range(-200.0f, 200.0f);
        const float start = random.Range(-25.0f, 25.0f);
        const float sway = random.Range(-45.0f, 45.0f);
        auto clip = std::make_shared<Engine::AnimationClip>();
        Kit::AnchorY(*clip, rect, Kit::EaseIn(delay, 1.1f, delay + fall, -0.1f));
        Kit::Rotation(*clip, rect, Kit::Linear(delay, start, delay + fall, start + turn));
        Kit::AnchoredX(*clip, rect,
                       Kit::Smooth({{delay, FIRST_LANE},
                                    {delay + fall * 0.5f, FIRST_LANE + sway},
                                    {delay + fall, FIRST_LANE - sway * 0.5f}}));
        Kit::PlayOnStart(card.Object(), clip);
    });
}

// A spawner of DROPS_PER_SWEEP lanes, stepping `step` units sideways from `first`.
void Sweep(Engine::SceneObject& root, const char* name, float first, float step, float delay) {
    Engine::SceneObject& lanes = root.GetScene().CreateObject(name, &root);
    lanes.Transform().StretchToParent();
    // The card already sits FIRST_LANE inside its lane, so that amount is taken off here. The left
    // sweep gets an offset of 0 and the right one 1026 - 95 = 931.
    lanes.Transform().SetAnchoredPosition({first - FIRST_LANE, 0.0f});
    auto& spawner = lanes.AddComponent<Quorvel::Animation::InstantiateAtIntervals>();
    // The start delay goes into the clips, not the spawner, so both sweeps spawn at the same pace
    // and the second one's cards wait above the screen.
    spawner.TemplateToInstantiate = Drop(delay);
    spawner.ParentRT = &lanes.Transform();
    spawner.IntervalsBetweenInstance = DROP_INTERVAL;
    spawner.NumberOfIntervals = DROPS_PER_SWEEP;
    spawner.AnchoredPosOffsetPerIntervals = {step, 0.0f};
}

} // namespace

std::shared_ptr<const Engine::Template> CardRain() {
    return std::make_shared<const Engine::Template>("Card Rain", [](Engine::SceneObject& root) {
        root.Transform().StretchToParent();
        root.AddComponent<Quorvel::Animation::CardInAnimationHolder>();
        Sweep(root, "FromTheLeft", FIRST_LANE, LANE_STEP, 0.0f);
        Sweep(root, "FromTheRight", FIRST_LANE + LANE_STEP * (DROPS_PER_SWEEP - 0.5f), -LANE_STEP,
              SECOND_SWEEP_DELAY);
        auto& end = root.AddComponent<Quorvel::Animation::DestroyAfterDelay>();
        // The last drop of the second sweep, with the longest fall it may take, has left the screen.
        end.Delay = DROP_INTERVAL * DROPS_PER_SWEEP + SECOND_SWEEP_DELAY + LONGEST_FALL;
    });
}

} // namespace Content::Animations
