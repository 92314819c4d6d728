#pragma once

#include <string>
#include <vector>

namespace Platform {

// Starts a program that lives on by itself: in its own session, with no terminal and standard
// streams on /dev/null, not a child of this process (so it leaves no zombie behind). The program is
// executed directly from `command` (absolute path first, then its arguments); no shell reads it.
// `environment` entries ("NAME=value") replace or add to this process's environment. False when it
// could not be started.
bool StartDetached(const std::vector<std::string>& command, const std::vector<std::string>& environment);

} // namespace Platform
