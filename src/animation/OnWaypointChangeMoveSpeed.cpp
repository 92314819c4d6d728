/*
 * Overwrites the traveller's MoveSpeed on arrival; its Update reads the speed anew, so the next
 * step uses it.
 */
#include "animation/OnWaypointChangeMoveSpeed.h"

#include "animation/TravelOnWaypointAnimation.h"

namespace Quorvel::Animation {

void OnWaypointChangeMoveSpeed::OnWayPointReached(TravelOnWaypointAnimation* traveler) {
    if (traveler != nullptr) {
        traveler->MoveSpeed = ModifiedMoveSpeed;
    }
}

} // namespace Quorvel::Animation
