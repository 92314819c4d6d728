/*
 * Formats a Unix time through the reentrant localtime_r, falling back to the plain number of
 * seconds when conversion or formatting fails.
 */
#include <ctime>

#include "platform/LocalNotifications.h"

namespace Platform {

std::string FormatLocalTime(std::int64_t unixSeconds) {
    const std::time_t time = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    char text[32];
    if (localtime_r(&time, &local) == nullptr ||
        std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local) == 0) {
        return std::to_string(unixSeconds);
    }
    return text;
}

} // namespace Platform
