#pragma once

#include <functional>
#include <string>

#include "engine/core/HostOptions.h"

namespace Engine {

class Scene;

// Runs the program's scene: makes the backend (a window, or an off-screen surface with
// --headless), builds the scene with the given callback inside a build scope, runs the frame loop
// and writes the screenshot.
//
// Window: frames are paced to the screen's target frame rate; a frame that changed nothing is not
// drawn, and while nothing changes or waits for the next frame the loop sleeps until an event
// arrives, a routine or delayed call is due, or (when some behaviour has an Update) the next idle
// tick of IDLE_TICK seconds. Headless: every frame advances by a fixed step of one target frame,
// as fast as it can; only the last frame is drawn.
class Host {
public:
    static constexpr double IDLE_TICK = 0.1;

    explicit Host(HostOptions options) : options(std::move(options)) {}

    // 0 when all went well; 1 when the backend could not start or the screenshot could not be
    // written (each with an error line).
    int Run(const std::function<void(Scene&)>& build);

    // Where the picture of frame `frame` goes: "-<frame>" before the extension of `path`.
    static std::string FrameScreenshotPath(const std::string& path, long long frame);

private:
    int RunHeadless(const std::function<void(Scene&)>& build);
    int RunWindow(const std::function<void(Scene&)>& build);

    HostOptions options;
};

} // namespace Engine
