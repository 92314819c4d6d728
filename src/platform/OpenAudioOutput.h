#pragma once

#include <memory>

#include "platform/Services.h"

namespace Platform {

// The sound device through SDL2_mixer when one can be opened; otherwise a silent output that
// records (and logs) each play, announced by one warning line. The game runs the same either way.
std::shared_ptr<IAudioOutput> OpenAudioOutput();

} // namespace Platform
