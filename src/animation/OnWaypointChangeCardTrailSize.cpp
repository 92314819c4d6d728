/*
 * Looks for a flat card trail on the traveller itself and sets its TrailSize; without a trail, or
 * with SizeChange off, nothing changes.
 */
#include "animation/OnWaypointChangeCardTrailSize.h"

#include "animation/CardTrail.h"
#include "animation/TravelOnWaypointAnimation.h"

namespace Quorvel::Animation {

void OnWaypointChangeCardTrailSize::OnWayPointReached(TravelOnWaypointAnimation* traveler) {
    if (traveler == nullptr) {
        return;
    }
    CardTrail* trail = traveler->GetComponent<CardTrail>();
    if (trail != nullptr && trail->SizeChange) {
        trail->TrailSize = modifiedCardTrailSize;
    }
}

} // namespace Quorvel::Animation
