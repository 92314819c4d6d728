#pragma once

#include <functional>
#include <string>

#include "engine/core/HostOptions.h"
#include "engine/core/TaskRunner.h"

namespace Engine {

class Scene;

// Runs the program's scene: makes the backend (a window, or an off-screen surface with
// --headless), builds the scene with the given callback inside a build scope, runs the frame loop
// and writes the screenshot.
//
// Browser: the page's canvas is the window; the scene is built inline (the runner has no helpers
// there) and each frame runs on one of the page's animation frames, asked for only while
// something changes or waits.
//
// Window: the scene is built on a helper of the host's task runner while this thread opens the
// window (the build must not use the video system; docs/threads.md says what else it may touch),
// and the runner's threads end before the first frame; then
// the frame loop of FrameLoop runs (paced frames, unchanged frames not drawn, blocked on events
// while idle). Headless: every frame advances by a fixed step of one target frame, as fast
// as it can; only the last frame is drawn.
class Host {
public:
    // A windowed host prepares the process for the video system before its threads start.
    explicit Host(HostOptions options);

    // The start-up's threads: work given to them before Run (the felt, painted while the window
    // opens) has finished before the first frame.
    TaskRunner& Tasks() { return tasks; }
    // What Run will do, to be completed before it (the idle work once the services are known).
    HostOptions& Options() { return options; }

    // 0 when all went well; 1 when the backend could not start or the screenshot could not be
    // written (each with an error line).
    int Run(const std::function<void(Scene&)>& build);

    // Where the picture of frame `frame` goes: "-<frame>" before the extension of `path`.
    static std::string FrameScreenshotPath(const std::string& path, long long frame);

private:
    int RunHeadless(const std::function<void(Scene&)>& build);
    int RunWindow(const std::function<void(Scene&)>& build);
    // The browser build: builds the scene, hands the frames to the page's animation frames and
    // returns at once (engine/web/BrowserHost.cpp).
    int RunBrowser(const std::function<void(Scene&)>& build);

    HostOptions options;
    TaskRunner tasks;
};

} // namespace Engine
