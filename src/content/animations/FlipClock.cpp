// On the 3D stage: the thirteen diamonds lie face down in a ring like the hours of a clock; one
// after another, from the top round, each springs toward the viewer and turns over; the ring
// holds a moment, then spins and rushes at the viewer, its cards flying out past the edges. Its
// timeline reports the end.

#include <cmath>
#include <memory>
#include <string>

#include "animation/AnimationCard3D.h"
#include "animation/AnimationEvents.h"
#include "animation/CardInAnimationHolder.h"
#include "animation/DelayAnimationStart.h"
#include "content/animations/AnimatedCards.h"
#include "content/animations/AnimationKit.h"
#include "content/animations/WinAnimations.h"
#include "engine/core/Scene.h"
#include "engine/stage/Transform3D.h"

namespace Content::Animations {

namespace {

using Kit = AnimationKit;
using Quorvel::Model::CardColor;
namespace Anim = Quorvel::Animation;

constexpr int HOURS = 13;
constexpr float RADIUS = 4.4f;
constexpr float CARD_WIDTH = 1.75f;
constexpr float FIRST_FLIP = 0.55f;
constexpr float FLIP_GAP = 0.13f;
constexpr float FLIP = 0.5f;
constexpr float HOLD = 0.9f;
constexpr float LEAVE = 1.1f;

} // namespace

std::shared_ptr<const Engine::Template> FlipClock() {
    return std::make_shared<const Engine::Template>("Flip Clock", [](Engine::SceneObject& root) {
        root.AddComponent<AnimationCard3D>();
        root.AddComponent<Engine::Transform3D>();
        auto& holder = root.AddComponent<Anim::CardInAnimationHolder>();
        root.AddComponent<Anim::AnimationEvents>();

        Engine::Transform3D& ring = Kit::Place(root, "Ring");
        for (int hour = 0; hour < HOURS; ++hour) {
            const std::string n = std::to_string(hour);
            const float angle = 6.2831853f * static_cast<float>(hour) / HOURS;
            Engine::Transform3D& seat = Kit::Place(ring.Object(), "Hour" + n);
            seat.SetLocalPosition({RADIUS * std::sin(angle), RADIUS * std::cos(angle), 0.0f});
            // The card stands upright on the clock face whatever its hour.
            auto& card = AnimatedCards::AddCard3D(seat.Object(), "Card" + n, CARD_WIDTH);
            card.CardColor = CardColor::Diamond;
            card.CardValue = AnimatedCards::AceFirst(hour); // at the top, then clockwise
            holder.Cards3D.emplace_back(&card);
            auto& place = *card.GetComponent<Engine::Transform3D>();
            place.SetLocalEulerAngles({0.0f, 180.0f, 0.0f}); // its back to the viewer

            auto flip = std::make_shared<Engine::AnimationClip>();
            Kit::Euler3D(*flip, place, 1, Kit::Ease(0.0f, 180.0f, FLIP, 0.0f));
            Kit::Position3D(*flip, place, 2,
                            Kit::Smooth({{0.0f, 0.0f}, {FLIP * 0.45f, -2.2f}, {FLIP, 0.0f}}));
            Kit::Scale3D(*flip, place, Kit::Smooth({{0.0f, 1.0f}, {FLIP * 0.45f, 1.12f}, {FLIP, 1.0f}}));
            Kit::PlayOnTrigger(card.Object(), flip);
            auto& start = card.Object().AddComponent<Anim::DelayAnimationStart>();
            start.Delay = FIRST_FLIP + FLIP_GAP * static_cast<float>(hour);
        }

        const float turned = FIRST_FLIP + FLIP_GAP * (HOURS - 1) + FLIP;
        const float length = turned + HOLD + LEAVE;
        auto clip = std::make_shared<Engine::AnimationClip>();
        Kit::Scale3D(*clip, ring, Kit::Smooth({{0.0f, 0.2f}, {0.45f, 1.0f}}));
        Kit::Euler3D(*clip, ring, 2,
                     Kit::Smooth({{0.0f, -90.0f}, {0.45f, 0.0f}, {turned + HOLD, 0.0f}, {length, 200.0f}}));
        // At the viewer (20 in front of the stage's middle), until every card has flown out past the
        // edges.
        Kit::Position3D(*clip, ring, 2, Kit::EaseIn(turned + HOLD, 0.0f, length, -16.5f));
        clip->AddEvent(length, "AnimEvent_AnimEnded");
        Kit::PlayOnStart(root, clip);
    });
}

} // namespace Content::Animations
