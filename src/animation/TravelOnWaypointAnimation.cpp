#include "animation/TravelOnWaypointAnimation.h"

namespace Quorvel::Animation {

Engine::RectTransform& TravelOnWaypointAnimation::RT() {
    if (!rt) {
        rt = &Transform();
    }
    return *rt;
}

float TravelOnWaypointAnimation::CanvasScale() {
    const float scale = RT().Root().LocalScale().X;
    return scale > 0.0f ? scale : 1.0f;
}

void TravelOnWaypointAnimation::Start() {
    StartRoutine(Run());
}

Engine::Routine TravelOnWaypointAnimation::Run() {
    if (StartDelay > 0.0f) {
        co_await Engine::Seconds(StartDelay);
    }
    animationStarted = true;
    SetNextWayPoint();
}

bool TravelOnWaypointAnimation::SetNextWayPoint() {
    if (wayPointIndex < 0 || static_cast<std::size_t>(wayPointIndex) >= WayPoints.size()) {
        animationStarted = false;
        return false;
    }
    currentWayPoint = WayPoints[static_cast<std::size_t>(wayPointIndex)];
    ++wayPointIndex;
    return true;
}

void TravelOnWaypointAnimation::Update() {
    WayPoint* target = currentWayPoint.Get();
    if (!animationStarted || target == nullptr) {
        return;
    }
    Engine::RectTransform& place = RT();
    const float dt = DeltaTime();
    const Engine::Vector2 goal = target->RT().Position();
    // The position read back each frame goes through the parent's inverse and gathers rounding:
    // what is left within ARRIVAL_SLACK of a step counts as covered, so that the traveller lands on
    // the frame the distance is covered rather than one frame later. Arrival is judged on the point
    // moved to, not on the one read back, which could stay a hair short of the waypoint for ever.
    const Engine::Vector2 from = place.Position();
    // Speeds are in canvas units, the units the paths are laid out in: the same path takes the same
    // time on every screen, however large the canvas is drawn.
    const float unitsToWorld = CanvasScale();
    const float step = MoveSpeed * dt * unitsToWorld;
    const float left = Engine::Vector2::Distance(from, goal);
    const Engine::Vector2 moved =
        left <= step + ARRIVAL_SLACK ? goal : Engine::Vector2::MoveTowards(from, goal, step);
    place.SetPosition(moved);

    const Engine::Vector2 flat = place.LocalScale();
    const Engine::Vector3 scale =
        Engine::Vector3::MoveTowards({flat.X, flat.Y, scaleZ}, target->TargetScale, ScaleSpeed * dt);
    place.SetLocalScale({scale.X, scale.Y});
    scaleZ = scale.Z;

    if ((moved - goal).SqrLength() < 1e-10f) {
        OnWayPointReached(*target);
        SetNextWayPoint();
    }
}

void TravelOnWaypointAnimation::OnWayPointReached(WayPoint& wayPoint) {
    wayPoint.OnTravelerReached(*this);
}

} // namespace Quorvel::Animation
