// On the 3D stage: the hearts, Ace to King, climb a spiral staircase from below the screen to above
// it, one step behind the other, turning their faces to the viewer and their backs as they go round.
// The animation removes itself (and ends) once the King has climbed out of view.

#include <memory>

#include "animation/AnimationCard3D.h"
#include "animation/CardInAnimationHolder.h"
#include "animation/CardTrail3D.h"
#include "animation/CardTrailModifierScale.h"
#include "animation/CardTrailModifierValueStraight.h"
#include "animation/DestroyAfterDelay.h"
#include "content/animations/AnimationKit.h"
#include "content/animations/WinAnimations.h"
#include "engine/core/Scene.h"
#include "engine/stage/Transform3D.h"

namespace Content::Animations {

namespace {

using Kit = AnimationKit;
using Quorvel::Model::CardColor;
using Quorvel::Model::CardValue;
namespace Anim = Quorvel::Animation;

constexpr float RADIUS = 4.2f;
constexpr float TURN = 2.4f; // seconds a turn
constexpr float CLIMB = 5.7f;
// From below the view to where the whole run has left it at the top (the view reaches about 11.5
// up and down at the stage's middle, 14 at its far side).
constexpr float FROM_Y = -13.0f;
constexpr float TO_Y = 27.0f;
constexpr int RUN = 13;

} // namespace

std::shared_ptr<const Engine::Template> Staircase() {
    return std::make_shared<const Engine::Template>("Staircase", [](Engine::SceneObject& root) {
        root.AddComponent<AnimationCard3D>();
        root.AddComponent<Engine::Transform3D>();
        root.AddComponent<Anim::CardInAnimationHolder>();
        Engine::Transform3D& steps = Kit::Place(root, "Steps");

        // The lift climbs, the turn goes round; the climber stands out on the turn's arm.
        Engine::Transform3D& lift = Kit::Place(root, "Lift");
        lift.SetLocalPosition({0.0f, FROM_Y, 0.0f});
        auto climb = std::make_shared<Engine::AnimationClip>();
        Kit::Position3D(*climb, lift, 1, Kit::Linear(0.0f, FROM_Y, CLIMB, TO_Y));
        Kit::PlayOnStart(lift.Object(), climb);
        Engine::Transform3D& turn = Kit::Place(lift.Object(), "Turn");
        auto round = std::make_shared<Engine::AnimationClip>();
        round->Loop = true;
        round->Length = TURN;
        Kit::Euler3D(*round, turn, 1, Kit::Linear(0.0f, 0.0f, TURN, 360.0f));
        Kit::PlayOnStart(turn.Object(), round);
        Engine::Transform3D& climber = Kit::Place(turn.Object(), "Climber");
        climber.SetLocalPosition({0.0f, 0.0f, -RADIUS});

        auto& trail = climber.Object().AddComponent<Anim::CardTrail3D>();
        auto& run = climber.Object().AddComponent<Anim::CardTrailModifierValueStraight>();
        run.StartingValue = CardValue::Ace;
        run.Descending = false;
        run.Color = CardColor::Heart;
        // Each card joins small and takes the recorded size at its first step.
        auto& grow = climber.Object().AddComponent<Anim::CardTrailModifierScale>();
        grow.EndScale = 0.4f;
        trail.Parent = &steps;
        trail.TrailSize = RUN;
        trail.FrameDelayBetweenTrailCards = 6;
        trail.TrailModifiers = {&run, &grow};

        root.AddComponent<Anim::DestroyAfterDelay>().Delay = CLIMB + 0.1f;
    });
}

} // namespace Content::Animations
