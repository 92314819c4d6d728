#pragma once

#include "animation/OnWaypointReachedEvents.h"

namespace Quorvel::Animation {

// Sets the traveller's speed for the rest of its path.
class OnWaypointChangeMoveSpeed final : public OnWaypointReachedEvents {
public:
    // 1 to 5000.
    float ModifiedMoveSpeed = 100.0f;

    void OnWayPointReached(TravelOnWaypointAnimation* traveler) override;
};

} // namespace Quorvel::Animation
