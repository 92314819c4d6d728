#pragma once

namespace Quorvel::Controller {
class PlayerProfile;
}

namespace Quorvel::UI {

// The player profile the menus read and write: the game manager's, and its save.
class MenuProfile {
public:
    // None before the game manager has loaded it.
    static Controller::PlayerProfile* Current();
    // Writes the profile through the game manager; nothing without one.
    static void Save();
};

} // namespace Quorvel::UI
