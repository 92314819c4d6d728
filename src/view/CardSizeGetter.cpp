#include "view/CardSizeGetter.h"

#include "engine/core/Scene.h"
#include "engine/ui/LayoutRebuilder.h"
#include "manager/GameManager.h"

namespace Quorvel::View {

void CardSizeGetter::Awake() {
    if (!ClaimInstance(this)) {
        GetScene().Destroy(*this);
    }
}

void CardSizeGetter::OnDestroy() {
    ReleaseInstance(this);
}

void CardSizeGetter::SetupCardSize() {
    Engine::RectTransform* sample = SampleForWidth.Get();
    if (sample == nullptr) {
        return;
    }
    // The layout runs at the end of the frame; the safe area may have been fitted in this one.
    Engine::LayoutRebuilder::ForceRebuildLayoutImmediate(sample->Root());
    float w = sample->Width();
    cardSize = {w, w * WidthHeightRatio};
    if (Quorvel::Manager::GameManager* manager = Manager.Get()) {
        manager->SetCardSize(cardSize);
    }
}

} // namespace Quorvel::View
