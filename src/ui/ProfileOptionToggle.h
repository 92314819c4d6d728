#pragma once

#include <functional>

#include "controller/PlayerProfile.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Signal.h"
#include "engine/ui/Toggle.h"

namespace Quorvel::UI {

// One on/off option of the player profile as a toggle of a menu: whenever the menu shows it, it
// shows the stored value, and the player's change is stored at once. What the option does is
// read from the profile by the part of the game it concerns.
class ProfileOptionToggle final : public Engine::Behaviour {
public:
    // --- set in the scene
    Engine::Ref<Engine::Toggle> Target;
    // The option's value as the player sees it, and the player's choice stored into the profile.
    std::function<bool(const Controller::PlayerProfile&)> Read;
    std::function<void(Controller::PlayerProfile&, bool)> Write;

protected:
    // The menu opened: the stored value is shown (without a save) and changes are followed.
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnChanged(bool value);

    Engine::ListenerId listener;
};

} // namespace Quorvel::UI
