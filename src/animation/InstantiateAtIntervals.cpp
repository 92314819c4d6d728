#include "animation/InstantiateAtIntervals.h"

#include "engine/core/Scene.h"

namespace Quorvel::Animation {

void InstantiateAtIntervals::Update() {
    if (TemplateToInstantiate != nullptr && ParentRT.Get() != nullptr &&
        instantiatedObjects.size() <
            static_cast<std::size_t>(NumberOfIntervals > 0 ? NumberOfIntervals : 0)) {
        // The interval counts frame steps: a window must not idle before the next clone.
        GetScene().RequestNextFrame();
    }
    timeForNextIntervals += DeltaTime();
    if (timeForNextIntervals >= IntervalsBetweenInstance &&
        instantiatedObjects.size() <
            static_cast<std::size_t>(NumberOfIntervals > 0 ? NumberOfIntervals : 0)) {
        timeForNextIntervals = 0.0f;
        InstantiateTemplate();
    }
}

void InstantiateAtIntervals::InstantiateTemplate() {
    Engine::RectTransform* parent = ParentRT.Get();
    if (TemplateToInstantiate == nullptr || parent == nullptr) {
        return;
    }
    Engine::SceneObject& clone = GetScene().Instantiate(*TemplateToInstantiate, &parent->Object());
    Engine::RectTransform& rect = clone.Transform();
    rect.SetLocalScale({1.0f, 1.0f});
    // No edge offsets: the clone fills its anchor area, then takes its shift.
    rect.SetSizeDelta({0.0f, 0.0f});
    rect.SetAnchoredPosition(currentAnchoredPosOffset);
    currentAnchoredPosOffset = currentAnchoredPosOffset + AnchoredPosOffsetPerIntervals;
    instantiatedObjects.emplace_back(&clone);
}

} // namespace Quorvel::Animation
