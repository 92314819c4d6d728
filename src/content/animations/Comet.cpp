// A spinning Ace of Spades sweeps in from the bottom left and loops across the screen, dragging a
// comet's tail of spinning cards that taper toward its end; the tail grows once the comet is in
// view (its cards joining out of step, so that they spin apart), the comet speeds up and swells on
// the way, and it leaves at the top right, its tail after it. The animation removes itself (and
// ends) once the tail is gone.

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "animation/CardInAnimationHolder.h"
#include "animation/CardTrail.h"
#include "animation/CardTrailModifierRotation.h"
#include "animation/CardTrailModifierScale.h"
#include "animation/DestroyAfterDelay.h"
#include "animation/OnWaypointChangeCardTrailSize.h"
#include "animation/OnWaypointChangeMoveSpeed.h"
#include "animation/OnWaypointChangeScaleSpeed.h"
#include "animation/TravelOnWaypointAnimation.h"
#include "animation/WayPoint.h"
#include "content/animations/AnimatedCards.h"
#include "content/animations/AnimationKit.h"
#include "content/animations/WinAnimations.h"
#include "engine/core/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Content::Animations {

namespace {

using Kit = AnimationKit;
using Engine::Vector2;
namespace Anim = Quorvel::Animation;

constexpr float HEAD_WIDTH = 190.0f;
constexpr float ENTRY_SPEED = 900.0f;
constexpr float CRUISE_SPEED = 1250.0f;
constexpr float EXIT_SPEED = 1700.0f;
constexpr int TAIL = 14;
constexpr int FRAMES_BETWEEN_CARDS = 2;
// Canvas units between two waypoints sampled along the curve.
constexpr float SAMPLE_STEP = 45.0f;

// What happens at a control point of the path.
struct Stop {
    Vector2 At;
    float Speed = 0.0f;      // > 0: the comet's speed from here on
    int Tail = -1;           // >= 0: the tail's length from here on
    float Scale = 1.0f;      // the comet's size on the way to the next stop
    float ScaleSpeed = 0.0f; // > 0: how fast it grows or shrinks from here on
};

// The loop, from off screen at the bottom left to off screen at the top right (canvas units from
// the centre of a 1080 x 1920 screen).
const std::vector<Stop>& Stops() {
    static const std::vector<Stop> stops = {
        {{-760, -1150}, 0, -1, 1.0f, 0},
        {{-330, -620}, CRUISE_SPEED, 6, 1.0f, 0},
        {{300, -330}, 0, 9, 1.25f, 0.35f},
        {{360, 240}, 0, 12, 1.35f, 0},
        {{-40, 560}, 0, TAIL, 1.0f, 0},
        {{-380, 170}, 0, -1, 0.85f, 0.6f},
        {{-160, -330}, 0, -1, 1.0f, 0},
        {{240, -120}, EXIT_SPEED, -1, 1.2f, 0},
        {{180, 520}, 0, -1, 1.0f, 0},
        {{760, 1250}, 0, -1, 1.0f, 0},
        // Far enough for the whole tail to leave the screen before it is given back.
        {{1450, 2150}, 0, 0, 1.0f, 0},
    };
    return stops;
}

// A Catmull-Rom curve through the stops: smooth loops out of straight waypoint legs.
Vector2 CatmullRom(Vector2 p0, Vector2 p1, Vector2 p2, Vector2 p3, float t) {
    const float t2 = t * t;
    const float t3 = t2 * t;
    return (p1 * 2.0f + (p2 - p0) * t + (p0 * 2.0f - p1 * 5.0f + p2 * 4.0f - p3) * t2 +
            (p1 * 3.0f - p0 - p2 * 3.0f + p3) * t3) *
           0.5f;
}

} // namespace

std::shared_ptr<const Engine::Template> Comet() {
    return std::make_shared<const Engine::Template>("Comet", [](Engine::SceneObject& root) {
        Engine::Scene& scene = root.GetScene();
        root.Transform().StretchToParent();
        auto& holder = root.AddComponent<Anim::CardInAnimationHolder>();

        // The tail's cards, drawn beneath the comet.
        Engine::SceneObject& cards = scene.CreateObject("Tail", &root);
        cards.Transform().StretchToParent();
        Engine::SceneObject& path = scene.CreateObject("Path", &root);
        path.Transform().StretchToParent();

        const std::vector<Stop>& stops = Stops();
        Engine::RectTransform& head = Kit::Point(root, "Comet", stops.front().At);
        auto& face = AnimatedCards::AddFlatCard(head.Object(), "Ace", HEAD_WIDTH);
        face.ShowFront = true;
        face.CardColor = Quorvel::Model::CardColor::Spades;
        face.CardValue = Quorvel::Model::CardValue::Ace;
        holder.Cards.emplace_back(&face);
        auto spin = std::make_shared<Engine::AnimationClip>();
        spin->Loop = true;
        spin->Length = 1.6f;
        Kit::Rotation(*spin, face.Transform(), Kit::Linear(0.0f, 0.0f, 1.6f, -360.0f));
        Kit::PlayOnStart(face.Object(), spin);

        auto& trail = head.Object().AddComponent<Anim::CardTrail>();
        auto& turn = head.Object().AddComponent<Anim::CardTrailModifierRotation>();
        turn.RotationSpeedZ = 5.0f;
        auto& taper = head.Object().AddComponent<Anim::CardTrailModifierScale>();
        taper.EndScale = 0.3f;
        trail.ParentRT = &cards.Transform();
        trail.TrailSize = 3;
        trail.FrameDelayBetweenTrailCards = FRAMES_BETWEEN_CARDS;
        trail.TrailModifiers = {&turn, &taper};

        auto& travel = head.Object().AddComponent<Anim::TravelOnWaypointAnimation>();
        travel.MoveSpeed = ENTRY_SPEED;
        travel.ScaleSpeed = 0.5f;

        // Waypoints sampled along the curve; a stop's events sit on the waypoint at the stop. The
        // path's time, known from its lengths and speeds, sets the end.
        float seconds = 0.0f;
        float speed = ENTRY_SPEED;
        Vector2 previous = stops.front().At;
        int index = 0;
        for (std::size_t i = 0; i + 1 < stops.size(); ++i) {
            const Vector2 p0 = stops[i == 0 ? 0 : i - 1].At;
            const Vector2 p1 = stops[i].At;
            const Vector2 p2 = stops[i + 1].At;
            const Vector2 p3 = stops[i + 2 < stops.size() ? i + 2 : i + 1].At;
            const int samples = std::max(1, static_cast<int>(Vector2::Distance(p1, p2) / SAMPLE_STEP));
            for (int s = 1; s <= samples; ++s) {
                const Vector2 at = CatmullRom(p0, p1, p2, p3, static_cast<float>(s) / samples);
                Engine::RectTransform& rect = Kit::Point(path, "WayPoint" + std::to_string(index++), at);
                auto& point = rect.Object().AddComponent<Anim::WayPoint>();
                point.TargetScale = {stops[i].Scale, stops[i].Scale, 1.0f};
                travel.WayPoints.emplace_back(&point);
                seconds += Vector2::Distance(previous, at) / speed;
                previous = at;
                if (s < samples) {
                    continue;
                }
                const Stop& reached = stops[i + 1];
                if (reached.Speed > 0.0f) {
                    auto& faster = rect.Object().AddComponent<Anim::OnWaypointChangeMoveSpeed>();
                    faster.ModifiedMoveSpeed = reached.Speed;
                    point.EventsWhenReached.emplace_back(&faster);
                    speed = reached.Speed;
                }
                if (reached.Tail >= 0) {
                    auto& length = rect.Object().AddComponent<Anim::OnWaypointChangeCardTrailSize>();
                    length.modifiedCardTrailSize = reached.Tail;
                    point.EventsWhenReached.emplace_back(&length);
                }
                if (reached.ScaleSpeed > 0.0f) {
                    auto& swell = rect.Object().AddComponent<Anim::OnWaypointChangeScaleSpeed>();
                    swell.ModifiedScaleSpeed = reached.ScaleSpeed;
                    point.EventsWhenReached.emplace_back(&swell);
                }
            }
        }
        auto& end = root.AddComponent<Anim::DestroyAfterDelay>();
        end.Delay = seconds + 0.4f;
    });
}

} // namespace Content::Animations
