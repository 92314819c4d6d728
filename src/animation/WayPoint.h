#pragma once

#include <vector>

#include "animation/OnWaypointReachedEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::Animation {

class TravelOnWaypointAnimation;

// A stop on a traveller's path, placed in the template by its rectangle.
class WayPoint final : public Engine::Component {
public:
    // Run in list order when the traveller arrives.
    std::vector<Engine::Ref<OnWaypointReachedEvents>> EventsWhenReached;
    // The traveller's local scale on arrival.
    Engine::Vector3 TargetScale = Engine::Vector3::One();

    // The waypoint's own rectangle.
    Engine::RectTransform& RT();
    // Runs EventsWhenReached with the traveller.
    void OnTravelerReached(TravelOnWaypointAnimation& traveler);

private:
    Engine::Ref<Engine::RectTransform> rt;
};

} // namespace Quorvel::Animation
