#include "ui/UnsavedProgressNotice.h"

#include <algorithm>

#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "platform/Log.h"

namespace Quorvel::UI {

bool UnsavedProgressNotice::IsShown() const {
    return Object().ActiveInHierarchy();
}

void UnsavedProgressNotice::Start() {
    shownAt = Time();
    Platform::Log::Info("UnsavedProgressNotice.Start - Notice shown : " + std::string(TEXT));
}

void UnsavedProgressNotice::Update() {
    const double shown = Time() - shownAt;
    if (shown >= ShowSeconds + FadeSeconds) {
        // Once is enough: it does not come back.
        Object().SetActive(false);
        return;
    }
    // Its clock runs on while nothing else moves: a window must wake for it.
    if (shown <= ShowSeconds) {
        GetScene().RequestFrameAt(shownAt + ShowSeconds);
        return;
    }
    GetScene().RequestNextFrame();
    const float left = 1.0f - static_cast<float>(shown - ShowSeconds) / std::max(FadeSeconds, 0.001f);
    if (Engine::Image* image = Panel.Get()) {
        Engine::Color tint = PANEL_COLOR;
        tint.A *= left;
        image->SetTint(tint);
    }
    if (Engine::Label* label = Text.Get()) {
        Engine::Color tint = TEXT_COLOR;
        tint.A *= left;
        label->SetTint(tint);
    }
}

} // namespace Quorvel::UI
