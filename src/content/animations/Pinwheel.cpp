// Six arms sprout from the middle of the screen one after another and whirl, each drawing a royal
// flush of its own suit (and one card of chance) around a widening spiral, until the wheel
// flings its cards out past the edges. The animation removes itself (and ends) once they are gone.

#include <memory>
#include <string>

#include "animation/CardInAnimationHolder.h"
#include "animation/CardTrail.h"
#include "animation/CardTrailModifierValue.h"
#include "animation/DestroyAfterDelay.h"
#include "animation/InstantiateAtIntervals.h"
#include "content/animations/AnimationKit.h"
#include "content/animations/WinAnimations.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Content::Animations {

namespace {

using Kit = AnimationKit;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;
namespace Anim = Quorvel::Animation;

constexpr int ARMS = 6;
constexpr float INTERVAL = 0.25f;
constexpr float WHIRL = 3.8f;
// Degrees a second: one arm a sixth of a turn ahead of the next.
constexpr float TURN_SPEED = 360.0f / ARMS / INTERVAL;
constexpr int TAIL = 6;

// One arm: a point that turns about the hub and moves out along the arm; its trail's cards lie
// in the arm itself. Each clone takes the next suit.
std::shared_ptr<const Engine::Template> Arm() {
    auto next = std::make_shared<int>(0);
    return std::make_shared<const Engine::Template>("Arm", [next](Engine::SceneObject& arm) {
        const CardColor suits[] = {CardColor::Heart, CardColor::Spades, CardColor::Diamond, CardColor::Club};
        const CardColor suit = suits[(*next)++ % 4];
        Engine::RectTransform& turn = arm.Transform();
        turn.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        turn.SetPivot({0.5f, 0.5f});

        Engine::SceneObject& tipObject = arm.GetScene().CreateObject("Tip", &arm);
        Engine::RectTransform& tip = tipObject.Transform();
        tip.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        tip.SetSizeDelta({0.0f, 0.0f});
        // The cards lean into the turn.
        tip.SetLocalRotation(-20.0f);

        auto clip = std::make_shared<Engine::AnimationClip>();
        Kit::Rotation(*clip, turn, Kit::EaseIn(0.0f, 0.0f, WHIRL, -TURN_SPEED * WHIRL * 1.35f));
        Kit::AnchoredY(*clip, tip,
                       Kit::Smooth({{0.0f, 0.0f}, {1.2f, 300.0f}, {2.7f, 420.0f}, {WHIRL, 1500.0f}}));
        Kit::PlayOnStart(arm, clip);

        auto& trail = tipObject.AddComponent<Anim::CardTrail>();
        auto& faces = tipObject.AddComponent<Anim::CardTrailModifierValue>();
        faces.Values = {CardValue::Ace, CardValue::King, CardValue::Queen, CardValue::Jack, CardValue::Ten};
        faces.Colors = {suit, suit, suit, suit, suit};
        faces.UseRandomIfNotFound = true;
        trail.ParentRT = &turn;
        trail.TrailSize = TAIL;
        trail.FrameDelayBetweenTrailCards = 2;
        trail.TrailModifiers = {&faces};
    });
}

} // namespace

std::shared_ptr<const Engine::Template> Pinwheel() {
    return std::make_shared<const Engine::Template>("Pinwheel", [](Engine::SceneObject& root) {
        root.Transform().StretchToParent();
        root.AddComponent<Anim::CardInAnimationHolder>();
        Engine::SceneObject& hub = root.GetScene().CreateObject("Hub", &root);
        Engine::RectTransform& hubRect = hub.Transform();
        hubRect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        hubRect.SetPivot({0.5f, 0.5f});
        hubRect.SetSizeDelta({0.0f, 0.0f});

        auto& sprout = root.AddComponent<Anim::InstantiateAtIntervals>();
        sprout.TemplateToInstantiate = Arm();
        sprout.ParentRT = &hubRect;
        sprout.IntervalsBetweenInstance = INTERVAL;
        sprout.NumberOfIntervals = ARMS;

        auto& end = root.AddComponent<Anim::DestroyAfterDelay>();
        end.Delay = INTERVAL * ARMS + WHIRL - 0.05f;
    });
}

} // namespace Content::Animations
