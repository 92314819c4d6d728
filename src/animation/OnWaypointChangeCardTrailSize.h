#pragma once

#include "animation/OnWaypointReachedEvents.h"

namespace Quorvel::Animation {

// Lengthens or shortens the traveller's flat card trail (when it follows size changes).
class OnWaypointChangeCardTrailSize final : public OnWaypointReachedEvents {
public:
    // 0 to 20.
    int modifiedCardTrailSize = 0;

    void OnWayPointReached(TravelOnWaypointAnimation* traveler) override;
};

} // namespace Quorvel::Animation
