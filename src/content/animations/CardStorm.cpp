// On the 3D stage: six aces dive out of the distance one after another, in random order, each
// circling on a corkscrew toward the viewer with a tail of random cards that tilt as they follow,
// and shoot past the viewer's shoulder. The animation ends a while after the last ace has set off.

#include <memory>
#include <string>

#include "animation/AnimationCard3D.h"
#include "animation/CardInAnimationHolder.h"
#include "animation/CardTrail3D.h"
#include "animation/CardTrailModifierRotation.h"
#include "animation/CardTrailModifierValue.h"
#include "animation/DelayAnimationStartGroup.h"
#include "content/animations/AnimatedCards.h"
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

constexpr int DIVERS = 6;
constexpr float FLIGHT = 3.6f;
constexpr float CARD_WIDTH = 1.7f;
constexpr int TAIL = 8;

} // namespace

std::shared_ptr<const Engine::Template> CardStorm() {
    return std::make_shared<const Engine::Template>("Card Storm", [](Engine::SceneObject& root) {
        root.AddComponent<AnimationCard3D>();
        root.AddComponent<Engine::Transform3D>();
        auto& holder = root.AddComponent<Anim::CardInAnimationHolder>();
        auto& group = root.AddComponent<Anim::DelayAnimationStartGroup>();
        group.Randomize = true;
        group.FirstDelay = 0.25f;
        group.BaseDelay = 0.55f;
        group.FinalDelay = 0.3f;
        group.StepDelay = 0.06f;
        group.WaitTimeAfterLast = FLIGHT + 0.2f;

        Engine::Transform3D& tails = Kit::Place(root, "Tails");
        const CardColor suits[] = {CardColor::Spades, CardColor::Heart, CardColor::Club, CardColor::Diamond};
        for (int i = 0; i < DIVERS; ++i) {
            const std::string n = std::to_string(i);
            const float side = i % 2 == 0 ? 1.0f : -1.0f;
            // The corkscrew turns about the axis of the dive; the diver sits out on its arm.
            Engine::Transform3D& screw = Kit::Place(root, "Screw" + n);
            screw.SetLocalPosition({0.0f, 0.0f, 45.0f});
            Engine::Transform3D& diver = Kit::Place(screw.Object(), "Diver" + n);
            auto& ace = AnimatedCards::AddCard3D(diver.Object(), "Ace" + n, CARD_WIDTH);
            ace.CardColor = suits[i % 4];
            ace.CardValue = CardValue::Ace;
            holder.Cards3D.emplace_back(&ace);
            // The ace twirls on its own; the diver it sits on does not, so its tail faces the viewer.
            auto twirl = std::make_shared<Engine::AnimationClip>();
            twirl->Loop = true;
            twirl->Length = 1.1f;
            Kit::Euler3D(*twirl, *ace.GetComponent<Engine::Transform3D>(), 1,
                         Kit::Linear(0.0f, 0.0f, 1.1f, 360.0f));
            Kit::PlayOnStart(ace.Object(), twirl);

            const float start = 60.0f * static_cast<float>(i);
            auto clip = std::make_shared<Engine::AnimationClip>();
            // Out of the distance at an even pace toward the viewer (who sits 20 in front of the
            // stage's middle), veering off to one side at the end so as to pass the viewer by.
            Kit::Position3D(*clip, screw, 2, Kit::Linear(0.0f, 45.0f, FLIGHT, -12.0f));
            Kit::Position3D(*clip, screw, 0, Kit::EaseIn(FLIGHT * 0.55f, 0.0f, FLIGHT, side * 6.5f));
            Kit::Euler3D(*clip, screw, 2, Kit::Linear(0.0f, start, FLIGHT, start + side * 720.0f));
            Kit::Position3D(*clip, diver, 1,
                            Kit::Smooth({{0.0f, 0.6f}, {FLIGHT * 0.4f, 3.2f}, {FLIGHT, 3.6f}}));
            group.GroupAnimator.emplace_back(&Kit::PlayOnTrigger(screw.Object(), clip));

            auto& trail = diver.Object().AddComponent<Anim::CardTrail3D>();
            auto& faces = diver.Object().AddComponent<Anim::CardTrailModifierValue>();
            faces.UseRandomIfNotFound = true;
            auto& lean = diver.Object().AddComponent<Anim::CardTrailModifierRotation>();
            lean.RotationSpeedZ = 0.0f;
            lean.RotationSpeedX = side * 25.0f;
            trail.Parent = &tails;
            trail.TrailSize = TAIL;
            trail.FrameDelayBetweenTrailCards = 3;
            trail.TrailModifiers = {&faces, &lean};
        }
    });
}

} // namespace Content::Animations
