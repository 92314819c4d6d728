#pragma once

#include <vector>

#include "animation/WayPoint.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::Animation {

// Moves its rectangle (typically a card trail's head) in a straight line to each waypoint in turn
// at MoveSpeed, growing or shrinking toward each waypoint's TargetScale at ScaleSpeed on the way.
// Arrival is decided by the position alone: it lands exactly on the waypoint, which then runs its
// events, and the traveller heads for the next one. After the last it stays where it is.
class TravelOnWaypointAnimation final : public Engine::Behaviour {
public:
    std::vector<Engine::Ref<WayPoint>> WayPoints;
    // Distance traveled each second during this animation (1 to 5000), in canvas units.
    float MoveSpeed = 1.0f;
    // Scale speed for each second during this animation (0.01 to 5).
    float ScaleSpeed = 1.0f;
    // Time before this animation start (0 to 10 seconds).
    float StartDelay = 0.0f;

    // A hundredth of a canvas unit: the rounding a position gathers over a long path, far below
    // what shows on screen.
    static constexpr float ARRIVAL_SLACK = 0.01f;

    // True while travelling.
    bool IsTravelling() const { return animationStarted; }

protected:
    void Start() override;
    void Update() override;

private:
    Engine::Routine Run();
    bool SetNextWayPoint();
    void OnWayPointReached(WayPoint& wayPoint);
    Engine::RectTransform& RT();
    // World units (screen pixels) per canvas unit: the scale of the root canvas's rectangle.
    float CanvasScale();

    Engine::Ref<Engine::RectTransform> rt;
    Engine::Ref<WayPoint> currentWayPoint;
    int wayPointIndex = 0;
    bool animationStarted = false;
    // A rectangle's scale has no depth: the traveller keeps the third axis of its scale itself.
    float scaleZ = 1.0f;
};

} // namespace Quorvel::Animation
