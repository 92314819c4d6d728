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
// Window: the scene is built on a thread of its own while this one opens the window (the build
// must not use the video system; everything it makes is handed over before the first frame), then
// the frame loop of FrameLoop runs (paced frames, unchanged frames not drawn, blocked on events
// while idle). Headless: every frame advances by a fixed step of one target frame, as fast
// as it can; only the last frame is drawn.
class Host {
public:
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
