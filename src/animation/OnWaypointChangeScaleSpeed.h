#pragma once

#include "animation/OnWaypointReachedEvents.h"

namespace Quorvel::Animation {

// Sets how fast the traveller grows or shrinks for the rest of its path.
class OnWaypointChangeScaleSpeed final : public OnWaypointReachedEvents {
public:
    // 0.01 to 5.
    float ModifiedScaleSpeed = 1.0f;

    void OnWayPointReached(TravelOnWaypointAnimation* traveler) override;
};

} // namespace Quorvel::Animation
