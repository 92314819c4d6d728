#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/math/Rect.h"

namespace Engine {

// How the host runs: window or headless, how many frames, the screenshot, the size, the safe area.
// The program's command line fills it in.
struct HostOptions {
    static constexpr int DEFAULT_WIDTH = 540;
    static constexpr int DEFAULT_HEIGHT = 960;

    bool Headless = false;
    // Frames to run before exiting; 0 runs until the window is closed (headless: 1 frame).
    int Frames = 0;
    // Where to write the last frame as PNG; empty for none.
    std::string ScreenshotPath;
    // Frames (counted from 1) whose picture is also written, as ScreenshotPath with "-F" before
    // its extension (shot.png: shot-12.png). Needs ScreenshotPath.
    std::vector<int> ScreenshotFrames;
    // Window size in points (headless: surface size in pixels).
    int Width = DEFAULT_WIDTH;
    int Height = DEFAULT_HEIGHT;
    // A simulated cut-out: the safe area in pixels, origin bottom left.
    std::optional<Rect> SafeArea;
    std::string Title = "Tavorine";
    // Window: called each time the loop is about to sleep with nothing to do (to let a device go);
    // returns the seconds after which to call it again, negative when not needed.
    std::function<double()> WhileIdle;
};

} // namespace Engine
