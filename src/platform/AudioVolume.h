#pragma once

#include <cmath>

namespace Platform {

// A play's volume in [0, 1]; a value that is not a number plays silently.
inline float ClampVolume(float volume) {
    if (std::isnan(volume) || volume <= 0.0f) {
        return 0.0f;
    }
    return volume >= 1.0f ? 1.0f : volume;
}

} // namespace Platform
