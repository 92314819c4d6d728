#pragma once

#include <filesystem>
#include <optional>

namespace Platform {

// Whether the system asks programs for less motion: the browser's "prefers-reduced-motion" in the
// web build; on the desktop the toolkit's "gtk-enable-animations" setting where one is written
// (GTK's settings.ini). Read once, at the first question.
class MotionPreference {
public:
    static bool SystemPrefersLess();
    // Replaces what the system says (tests); nothing reads the system again at the next question.
    static void SetSystemPreference(std::optional<bool> prefersLess);

    // The desktop's rule, for a settings.ini text: true when animations are switched off.
    static bool SettingsFileSaysLess(const std::filesystem::path& file);
};

} // namespace Platform
