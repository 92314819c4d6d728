#pragma once

#include "engine/core/Component.h"

namespace Quorvel::Animation {

class TravelOnWaypointAnimation;

// Something that happens when a traveller arrives at a waypoint that lists it.
class OnWaypointReachedEvents : public Engine::Component {
public:
    // Does nothing when no traveller is given.
    virtual void OnWayPointReached(TravelOnWaypointAnimation* traveler) = 0;
};

} // namespace Quorvel::Animation
