#pragma once

#include "app/CommandLine.h"
#include "engine/core/HostOptions.h"

namespace App {

// The game itself: installs the real services, builds the board scene and runs the host (a
// window, or headless with --headless) until the window closes or the frames asked for have run.
class GameApp {
public:
    // The host's settings from the command line: size, safe area, frames, screenshot, title.
    static Engine::HostOptions HostOptionsFrom(const Options& options);
    // The program's exit status: 0, or 1 when the host could not start or write the screenshot.
    static int Run(const Options& options);
    // The run a reminder's timer starts: shows the reminders kept in the data directory that are
    // due, without a window. 0, also when there was nothing to show.
    static int ShowReminders(const Options& options);
};

} // namespace App
