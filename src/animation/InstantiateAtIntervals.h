#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RectTransform.h"

namespace Quorvel::Animation {

// Clones a template under a rectangle a number of times, one clone per interval (the first after
// one interval), each filling its anchor area shifted a little further than the last.
class InstantiateAtIntervals final : public Engine::Behaviour {
public:
    std::shared_ptr<const Engine::Template> TemplateToInstantiate;
    Engine::Ref<Engine::RectTransform> ParentRT;
    // Seconds between two clones (0 to 100).
    float IntervalsBetweenInstance = 1.0f;
    // Number of clones (1 to 100).
    int NumberOfIntervals = 1;
    // Anchored pos offset that is applied at each intervals.
    Engine::Vector2 AnchoredPosOffsetPerIntervals;

    std::size_t InstantiatedCount() const { return instantiatedObjects.size(); }

protected:
    void Update() override;

private:
    void InstantiateTemplate();

    std::vector<Engine::Ref<Engine::SceneObject>> instantiatedObjects;
    float timeForNextIntervals = 0.0f;
    Engine::Vector2 currentAnchoredPosOffset;
};

} // namespace Quorvel::Animation
