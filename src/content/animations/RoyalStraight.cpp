// Four snakes of cards, one for each suit, wind across the screen one after another, each a full
// run from the King down to the Ace, tilting with the waves they ride; rows go left and right in
// turn. The animation's timeline reports the end once the last snake has left.

#include <memory>
#include <string>

#include "animation/AnimationEvents.h"
#include "animation/CardInAnimationHolder.h"
#include "animation/CardTrail.h"
#include "animation/CardTrailModifierValueStraight.h"
#include "animation/DelayAnimationStart.h"
#include "content/CelebrationValues.h"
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

constexpr int ROWS = 4;
constexpr int RUN = 13;
constexpr float ROW_GAP = 370.0f;
// The rows sit a little low, clear of the banner at the top.
constexpr float ROWS_Y = -60.0f;
constexpr float WAVE_HEIGHT = 90.0f;
constexpr float WAVE_PERIOD = 1.5f;
// From off screen on one side to where the whole run has left on the other.
constexpr float FROM_X = -700.0f;
constexpr float TO_X = 1900.0f;
constexpr float CROSSING = 3.4f;
constexpr float STAGGER = 0.45f;
constexpr int FRAMES_BETWEEN_CARDS = 6;

} // namespace

std::shared_ptr<const Engine::Template> RoyalStraight() {
    return std::make_shared<const Engine::Template>("Royal Straight", [](Engine::SceneObject& root) {
        Engine::Scene& scene = root.GetScene();
        root.Transform().StretchToParent();
        root.AddComponent<Anim::CardInAnimationHolder>();
        root.AddComponent<Anim::AnimationEvents>().Delay = CelebrationValues::ANIMATION_END_DELAY;

        const CardColor suits[ROWS] = {CardColor::Spades, CardColor::Heart, CardColor::Club,
                                       CardColor::Diamond};
        for (int row = 0; row < ROWS; ++row) {
            const std::string n = std::to_string(row);
            const float y = ROWS_Y + ROW_GAP * (1.5f - static_cast<float>(row));
            const float direction = row % 2 == 0 ? 1.0f : -1.0f;

            // The row's wave rises and falls; the mover crosses the screen along it once started;
            // the head tilts with the wave. The run's cards lie in the row's own layer.
            Engine::SceneObject& cards = scene.CreateObject("Run" + n, &root);
            cards.Transform().StretchToParent();
            Engine::RectTransform& rowRect = Kit::Point(root, "Row" + n);
            rowRect.SetAnchoredPosition({0.0f, y});
            Engine::RectTransform& wave = Kit::Point(rowRect.Object(), "Wave" + n);
            Engine::RectTransform& mover = Kit::Point(wave.Object(), "Mover" + n);
            mover.SetAnchoredPosition({FROM_X * direction, 0.0f});
            Engine::RectTransform& head = Kit::Point(mover.Object(), "Head" + n);

            const float phase = 0.25f * static_cast<float>(row);
            auto rise = std::make_shared<Engine::AnimationClip>();
            rise->Loop = true;
            rise->Length = WAVE_PERIOD;
            Kit::AnchoredY(*rise, wave, Kit::Wave(WAVE_PERIOD, WAVE_HEIGHT, phase));
            Kit::PlayOnStart(wave.Object(), rise);

            // The slope of the wave under a mover at this speed, as a tilt a quarter turn ahead.
            const float speed = (TO_X - FROM_X) / CROSSING;
            const float slope = WAVE_HEIGHT * 6.2831853f / WAVE_PERIOD / speed;
            auto tilt = std::make_shared<Engine::AnimationClip>();
            tilt->Loop = true;
            tilt->Length = WAVE_PERIOD;
            Kit::Rotation(*tilt, head,
                          Kit::Wave(WAVE_PERIOD, direction * 57.3f * slope * 0.8f, phase + 0.25f));
            Kit::PlayOnStart(head.Object(), tilt);

            auto cross = std::make_shared<Engine::AnimationClip>();
            Kit::AnchoredX(*cross, mover, Kit::Linear(0.0f, FROM_X * direction, CROSSING, TO_X * direction));
            Kit::PlayOnTrigger(mover.Object(), cross);
            auto& start = mover.Object().AddComponent<Anim::DelayAnimationStart>();
            start.Delay = 0.2f + STAGGER * static_cast<float>(row);

            auto& trail = head.Object().AddComponent<Anim::CardTrail>();
            auto& run = head.Object().AddComponent<Anim::CardTrailModifierValueStraight>();
            run.StartingValue = CardValue::King;
            run.Descending = true;
            run.Color = suits[row];
            trail.ParentRT = &cards.Transform();
            trail.TrailSize = RUN;
            trail.FrameDelayBetweenTrailCards = FRAMES_BETWEEN_CARDS;
            trail.TrailModifiers = {&run};
        }

        const float length = 0.2f + STAGGER * (ROWS - 1) + CROSSING;
        auto timeline = std::make_shared<Engine::AnimationClip>();
        timeline->Length = length;
        timeline->AddEvent(length, "AnimEvent_AnimEnded_WithDelay");
        Kit::PlayOnStart(root, timeline);
    });
}

} // namespace Content::Animations
