/*
 * Copies the stored option into the toggle each time it is enabled, and writes changes back
 * through the profile and its save. The listener lives only from enable to disable.
 */
#include "ui/ProfileOptionToggle.h"

#include "ui/MenuProfile.h"

namespace Quorvel::UI {

void ProfileOptionToggle::OnEnable() {
    Engine::Toggle* toggle = Target.Get();
    if (toggle == nullptr || !Read || !Write) {
        return;
    }
    if (const Controller::PlayerProfile* profile = MenuProfile::Current()) {
        toggle->SetIsOnWithoutNotify(Read(*profile));
    }
    // Attached even when no profile exists yet, since OnChanged looks it up afresh for each
    // change.
    if (!listener) {
        listener = toggle->OnValueChanged().AddListener([this](bool value) { OnChanged(value); });
    }
}

void ProfileOptionToggle::OnDisable() {
    if (Engine::Toggle* toggle = Target.Get(); toggle != nullptr && listener) {
        toggle->OnValueChanged().RemoveListener(listener);
    }
    // Cleared even if the toggle is gone, so that the next enable attaches again.
    listener = {};
}

void ProfileOptionToggle::OnChanged(bool value) {
    Controller::PlayerProfile* profile = MenuProfile::Current();
    if (profile == nullptr) {
        return;
    }
    Write(*profile, value);
    MenuProfile::Save();
}

} // namespace Quorvel::UI
