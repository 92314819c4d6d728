#pragma once

#include <filesystem>

#include "engine/render/Picture.h"

namespace Content {

// The game's mark for its reminders: two fanned cards, a heart and a spade, on the felt. The
// small picture ("small_0", the sender's icon) is the heart card alone, so that it still reads at
// a few pixels; the large one ("large_0") is shown inside the reminder.
class ReminderIcons {
public:
    static constexpr int SMALL_SIZE = 64;
    static constexpr int LARGE_SIZE = 256;

    static Engine::Picture DrawSmall(int size = SMALL_SIZE);
    static Engine::Picture DrawLarge(int size = LARGE_SIZE);
    // Writes "small_0.png" and "large_0.png" into the folder (created if needed); false with a
    // warning line when they cannot be written.
    static bool Write(const std::filesystem::path& folder);
};

} // namespace Content
