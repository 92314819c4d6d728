/*
 * Looks up its rectangle on first use and keeps it, and on arrival runs the listed events by
 * index, skipping those that are gone.
 */
#include "animation/WayPoint.h"

namespace Quorvel::Animation {

Engine::RectTransform& WayPoint::RT() {
    if (!rt) {
        rt = &Transform();
    }
    return *rt;
}

void WayPoint::OnTravelerReached(TravelOnWaypointAnimation& traveler) {
    for (std::size_t i = 0; i < EventsWhenReached.size(); ++i) {
        if (OnWaypointReachedEvents* event = EventsWhenReached[i].Get()) {
            event->OnWayPointReached(&traveler);
        }
    }
}

} // namespace Quorvel::Animation
