// On the 3D stage: the twelve court cards stand in a ring that rises into view, turns (fronts
// facing out, backs seen across the ring), each card bobbing gently, and flies off into the
// distance; its timeline reports the end.

#include <string>

#include "animation/AnimationCard3D.h"
#include "animation/AnimationEvents.h"
#include "animation/CardInAnimationHolder.h"
#include "content/CelebrationValues.h"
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

// Four suits times three ranks; a larger number would repeat cards.
constexpr int CARDS = 12;
// With 30 degrees between cards, neighbouring centres are 2 * 4.6 * sin(15) = 2.38 apart, just
// over CARD_WIDTH. A smaller radius or wider cards would close the gap.
constexpr float RADIUS = 4.6f;
constexpr float CARD_WIDTH = 2.2f;
constexpr float TILT = -14.0f; // degrees: the ring is seen a little from above
constexpr float LENGTH = 5.2f;
constexpr float BOB_PERIOD = 1.3f;

} // namespace

// Nests root, Lift, Tilt, Spin, slot and card so that each movement has its own transform: height
// and size on Lift, lean on Tilt, turning on Spin, bobbing on the card. Merging levels would
// change the axes about which the later movements happen.
std::shared_ptr<const Engine::Template> CardCarousel() {
    return std::make_shared<const Engine::Template>("Card Carousel", [](Engine::SceneObject& root) {
        root.AddComponent<AnimationCard3D>();
        root.AddComponent<Engine::Transform3D>();
        auto& holder = root.AddComponent<Quorvel::Animation::CardInAnimationHolder>();
        root.AddComponent<Quorvel::Animation::AnimationEvents>().Delay =
            CelebrationValues::ANIMATION_END_DELAY;

        Engine::Transform3D& lift = Kit::Place(root, "Lift");
        Engine::Transform3D& tilt = Kit::Place(lift.Object(), "Tilt");
        tilt.SetLocalEulerAngles({TILT, 0.0f, 0.0f});
        Engine::Transform3D& spin = Kit::Place(tilt.Object(), "Spin");

        const CardColor suits[] = {CardColor::Heart, CardColor::Spades, CardColor::Diamond, CardColor::Club};
        const CardValue ranks[] = {CardValue::Jack, CardValue::Queen, CardValue::King};
        for (int i = 0; i < CARDS; ++i) {
            Engine::Transform3D& slot = Kit::Place(spin.Object(), "Slot" + std::to_string(i));
            // The slot holds only the angle, 30 degrees per card, so slot 3 stands at 90.
            slot.SetLocalEulerAngles({0.0f, 360.0f * static_cast<float>(i) / CARDS, 0.0f});
            // Its front faces out of the ring (local -z).
            auto& card = AnimatedCards::AddCard3D(slot.Object(), "Card" + std::to_string(i), CARD_WIDTH);
            card.CardColor = suits[i % 4];
            // The suit changes with every card and the rank after every four, so each pairing
            // occurs once: card 5 is the Queen of Spades.
            card.CardValue = ranks[(i / 4) % 3];
            auto& place = *card.GetComponent<Engine::Transform3D>();
            // Pushes the card out along its slot's turned axis. The bob track writes only Y, so
            // this distance survives it.
            place.SetLocalPosition({0.0f, 0.0f, -RADIUS});
            holder.Cards3D.emplace_back(&card);

            auto bob = std::make_shared<Engine::AnimationClip>();
            bob->Loop = true;
            bob->Length = BOB_PERIOD;
            // The phase runs through two turns around the ring, making two wave crests. Card 3
            // starts half a turn in, and cards 0 and 6 move together.
            Kit::Position3D(*bob, place, 1,
                            Kit::Wave(BOB_PERIOD, 0.35f, static_cast<float>(i) / CARDS * 2.0f));
            Kit::PlayOnStart(card.Object(), bob);
        }

        auto clip = std::make_shared<Engine::AnimationClip>();
        // The middle keys share a value but not a flat tangent: Smooth gives the first 16 / 4.3,
        // about 3.7, so the ring drifts a little between them rather than standing still.
        Kit::Position3D(*clip, lift, 1,
                        Kit::Smooth({{0.0f, -16.0f}, {1.1f, 0.0f}, {LENGTH - 0.9f, 0.0f}, {LENGTH, 17.0f}}));
        Kit::Scale3D(*clip, lift,
                     Kit::Smooth({{0.0f, 0.55f}, {1.1f, 1.0f}, {LENGTH - 0.9f, 1.0f}, {LENGTH, 0.8f}}));
        // With only two keys both ends are flat, so the 510 degree turn starts and finishes at
        // rest.
        Kit::Euler3D(*clip, spin, 1, Kit::Smooth({{0.0f, -90.0f}, {LENGTH, 420.0f}}));
        // Sways about Z only; the X lean set above is read back and kept.
        Kit::Euler3D(*clip, tilt, 2, Kit::Smooth({{0.0f, -10.0f}, {LENGTH * 0.5f, 6.0f}, {LENGTH, -4.0f}}));
        // Placed on the last key's time, once the ring has flown off. The name is a plain string,
        // so a misspelling would still compile.
        clip->AddEvent(LENGTH, "AnimEvent_AnimEnded_WithDelay");
        Kit::PlayOnStart(root, clip);
    });
}

} // namespace Content::Animations
