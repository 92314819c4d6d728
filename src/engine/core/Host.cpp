#include "engine/core/Host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/PictureFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/WindowBackend.h"
#include "platform/Log.h"

namespace Engine {

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

bool WriteScreenshot(const Picture& frame, const std::string& path) {
    if (!PictureFile::Save(frame, path)) {
        Platform::Log::Error("Engine.Host - the screenshot could not be written : " + path);
        return false;
    }
    Platform::Log::Info("Engine.Host - screenshot written : " + path);
    return true;
}

bool Wanted(const std::vector<int>& frames, long long frame) {
    return std::find(frames.begin(), frames.end(), frame) != frames.end();
}

} // namespace

std::string Host::FrameScreenshotPath(const std::string& path, long long frame) {
    std::string stem = path;
    std::string extension;
    if (std::size_t dot = path.rfind('.');
        dot != std::string::npos && path.find('/', dot) == std::string::npos) {
        stem = path.substr(0, dot);
        extension = path.substr(dot);
    }
    return stem + "-" + std::to_string(frame) + extension;
}

int Host::Run(const std::function<void(Scene&)>& build) {
    return options.Headless ? RunHeadless(build) : RunWindow(build);
}

int Host::RunHeadless(const std::function<void(Scene&)>& build) {
    HeadlessBackend backend(options.Width, options.Height);
    if (!backend.Ok()) {
        return 1;
    }
    Scene scene;
    scene.GetScreen().SetSize(options.Width, options.Height);
    scene.GetScreen().SetSafeAreaOverride(options.SafeArea);
    scene.Clock().SetFixedStep(1.0 / scene.GetScreen().TargetFrameRate());
    {
        BuildScope scope(scene);
        build(scene);
    }
    SceneRenderer renderer(backend.Renderer());
    const bool frameShots = !options.ScreenshotPath.empty() && !options.ScreenshotFrames.empty();
    bool shotsOk = true;
    int frames = options.Frames > 0 ? options.Frames : 1;
    for (int i = 0; i < frames && !scene.QuitRequested(); ++i) {
        scene.Clock().SetFixedStep(1.0 / scene.GetScreen().TargetFrameRate());
        scene.Frame();
        if (frameShots && Wanted(options.ScreenshotFrames, i + 1)) {
            renderer.Render(scene);
            shotsOk =
                WriteScreenshot(backend.Capture(), FrameScreenshotPath(options.ScreenshotPath, i + 1)) &&
                shotsOk;
        }
    }
    renderer.Render(scene);
    if (!shotsOk) {
        return 1;
    }
    if (!options.ScreenshotPath.empty() && !WriteScreenshot(backend.Capture(), options.ScreenshotPath)) {
        return 1;
    }
    return 0;
}

int Host::RunWindow(const std::function<void(Scene&)>& build) {
    const double started = Now();
    WindowBackend backend(options.Title, options.Width, options.Height);
    if (!backend.Ok()) {
        return 1;
    }
    const double windowReady = Now();
    Scene scene;
    bool redraw = true;
    backend.Pump(scene.GetInput(), scene.GetScreen(), redraw);
    scene.GetScreen().SetSafeAreaOverride(options.SafeArea);
    {
        BuildScope scope(scene);
        build(scene);
    }
    const double sceneBuilt = Now();
    SceneRenderer renderer(backend.Renderer());
    std::uint64_t seenTouches = Picture::TouchCount();
    bool presentedOnce = false;
    bool screenshotOk = true;
    long long framesRun = 0;
    double nextFrame = Now();
    for (;;) {
        if (!backend.Pump(scene.GetInput(), scene.GetScreen(), redraw) || scene.QuitRequested()) {
            break;
        }
        scene.Frame();
        ++framesRun;
        const bool last = options.Frames > 0 && framesRun >= options.Frames;
        const bool frameShot = !options.ScreenshotPath.empty() && Wanted(options.ScreenshotFrames, framesRun);
        const bool changed = scene.TakeRenderDirty() || Picture::TouchCount() != seenTouches || redraw;
        if (changed || frameShot || (last && !options.ScreenshotPath.empty())) {
            renderer.Render(scene);
            seenTouches = Picture::TouchCount();
            redraw = false;
            if (frameShot) {
                screenshotOk = WriteScreenshot(backend.Capture(),
                                               FrameScreenshotPath(options.ScreenshotPath, framesRun)) &&
                               screenshotOk;
            }
            if (last && !options.ScreenshotPath.empty()) {
                screenshotOk = WriteScreenshot(backend.Capture(), options.ScreenshotPath) && screenshotOk;
            }
            backend.Present();
            if (!presentedOnce) {
                presentedOnce = true;
                auto ms = [](double seconds) { return std::to_string(std::lround(seconds * 1000.0)); };
                Platform::Log::Info("Engine.Host - first frame presented after " + ms(Now() - started) +
                                    " ms (window " + ms(windowReady - started) + " ms, scene built in " +
                                    ms(sceneBuilt - windowReady) + " ms)");
            }
        }
        if (last || scene.QuitRequested()) {
            break;
        }
        const double interval = 1.0 / scene.GetScreen().TargetFrameRate();
        nextFrame += interval;
        double now = Now();
        if (nextFrame < now - interval) {
            nextFrame = now; // after a stall, do not rush to catch up
        }
        if (changed || scene.WantsNextFrame()) {
            double wait = nextFrame - now;
            if (wait > 0.0) {
                SDL_Delay(static_cast<Uint32>(wait * 1000.0));
            }
            continue;
        }
        // Idle: nothing moved and nothing needs the next frame.
        double wake = -1.0;
        double timer = scene.EarliestTimer();
        if (timer >= 0.0) {
            wake = now + std::min(IDLE_TICK, std::max(0.0, timer - scene.Clock().Time()));
        }
        if (scene.HasUpdates()) {
            wake = wake < 0.0 ? now + IDLE_TICK : std::min(wake, now + IDLE_TICK);
        }
        if (wake >= 0.0) {
            wake = std::max(wake, nextFrame);
        }
        backend.WaitForEvents(wake < 0.0 ? -1.0 : wake - now);
        nextFrame = Now();
    }
    return screenshotOk ? 0 : 1;
}

} // namespace Engine
