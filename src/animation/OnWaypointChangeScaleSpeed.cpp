/*
 * Overwrites the traveller's ScaleSpeed on arrival, after that frame's scaling, so it counts from
 * the next frame.
 */
#include "animation/OnWaypointChangeScaleSpeed.h"

#include "animation/TravelOnWaypointAnimation.h"

namespace Quorvel::Animation {

void OnWaypointChangeScaleSpeed::OnWayPointReached(TravelOnWaypointAnimation* traveler) {
    if (traveler != nullptr) {
        traveler->ScaleSpeed = ModifiedScaleSpeed;
    }
}

} // namespace Quorvel::Animation
