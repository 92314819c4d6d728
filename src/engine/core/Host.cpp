/*
 * Builds a scene with the caller's function and runs it to an exit code, 0 or 1. The headless path
 * does everything in sequence with a fixed clock step and renders only for screenshots and once at
 * the end. The window path starts the build as a task while the calling thread opens the window,
 * waits for both, takes the scene over and then lets FrameLoop drive it through a small LoopWindow
 * adapter. The scene must not be touched by the calling thread between the start of the build and
 * the handover.
 */
#include "engine/core/Host.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/FrameLog.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/RefTarget.h"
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

// The helpers for this machine, once the process is ready for the window: the video system's
// settings change the environment, which no other thread may read meanwhile.
int HelpersAfterPreparing(bool headless) {
    if (!headless) {
        WindowBackend::PrepareProcess();
    }
    return TaskRunner::HelpersForThisMachine();
}

// Gives the scene built on the runner's threads to this thread: the threads end, and the scene's
// handles are this thread's. Also when the start fails half-way, before the scene goes.
class HandOver {
public:
    HandOver(TaskRunner& tasks, Scene& scene) : tasks(tasks), scene(scene) {}
    ~HandOver() { Now(); }
    HandOver(const HandOver&) = delete;
    HandOver& operator=(const HandOver&) = delete;
    void Now() {
        // The threads have to end first: only then can no task still use the scene's handles when
        // the table is bound to this thread.
        tasks.Finish();
        scene.SetTasks(nullptr);
        RefTarget::BindTableToThisThread();
    }

private:
    TaskRunner& tasks;
    Scene& scene;
};

} // namespace

// The parameter has been moved from by the time tasks is set up, so the flag is read from the
// member; this needs options to be declared before tasks in the class.
Host::Host(HostOptions options)
    : options(std::move(options)), tasks(HelpersAfterPreparing(this->options.Headless)) {}

std::string Host::FrameScreenshotPath(const std::string& path, long long frame) {
    std::string stem = path;
    std::string extension;
    // A dot counts as the start of an extension only when no slash follows it: "out/shot.png" with
    // frame 12 gives "out/shot-12.png", while "v1.2/shot" gives "v1.2/shot-12".
    if (std::size_t dot = path.rfind('.');
        dot != std::string::npos && path.find('/', dot) == std::string::npos) {
        stem = path.substr(0, dot);
        extension = path.substr(dot);
    }
    return stem + "-" + std::to_string(frame) + extension;
}

int Host::Run(const std::function<void(Scene&)>& build) {
#if defined(__EMSCRIPTEN__)
    return RunBrowser(build);
#else
    return options.Headless ? RunHeadless(build) : RunWindow(build);
#endif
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
    scene.SetTasks(&tasks);
    {
        // The scope closes before the tasks are finished, so the Awake hooks that run at its end
        // still find the scene's task runner set.
        BuildScope scope(scene);
        build(scene);
    }
    tasks.Finish();
    scene.SetTasks(nullptr);
    SceneRenderer renderer(backend.Renderer());
    const bool frameShots = !options.ScreenshotPath.empty() && !options.ScreenshotFrames.empty();
    bool shotsOk = true;
    // Zero or a negative number still runs one frame, so that there is a picture to render.
    int frames = options.Frames > 0 ? options.Frames : 1;
    for (int i = 0; i < frames && !scene.QuitRequested(); ++i) {
        // Set again for each frame because the target rate may change while the scene runs; at 60
        // frames a second the step is 1/60.
        scene.Clock().SetFixedStep(1.0 / scene.GetScreen().TargetFrameRate());
        scene.Frame();
        if (!scene.PresentationHeld()) {
            scene.RunLaterWork(); // as a window runs it once its first picture is shown
        }
        // Frame numbers count from 1, as in the window loop.
        if (frameShots && Wanted(options.ScreenshotFrames, i + 1)) {
            renderer.Render(scene);
            // The write stands left of the && so that it still happens after an earlier screenshot
            // failed; the flag remembers any failure.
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
    // Declared before the scene and so destroyed after it, also when an exception leaves this
    // function.
    std::optional<WindowBackend> opened;
    Scene scene;
    // Destroyed before the scene, which its destructor still uses. The explicit call further down
    // makes that a second handover in a normal run, so Now must bear being repeated.
    HandOver handOver(tasks, scene);
    // The scene is built at the size asked for while this thread opens the window, which then
    // gives the size it has (the same but for a window manager that chose another).
    scene.GetScreen().SetSize(options.Width, options.Height);
    scene.GetScreen().SetSafeAreaOverride(options.SafeArea);
    double sceneBuilt = 0.0;
    scene.SetTasks(&tasks);
    // Serial: built here once the window is open.
    Task<void> built = tasks.Start([&] {
        // The build creates and follows handles, so the table must belong to whichever thread runs
        // this task.
        RefTarget::BindTableToThisThread();
        const double begun = Now();
        {
            BuildScope scope(scene);
            build(scene);
        }
        sceneBuilt = Now() - begun;
    });
    opened.emplace(options.Title, options.Width, options.Height, tasks);
    const double windowReady = Now();
    tasks.Hurry();
    // Waits for the build to end; before this the task may still be writing the scene and
    // sceneBuilt.
    built.Get(); // a failure of the build is thrown here
    // Must come before the first Pump, which works on the scene's input and screen from this
    // thread.
    handOver.Now();
    WindowBackend& backend = *opened;
    if (!backend.Ok()) {
        return 1;
    }
    bool redraw = true;
    // Gives the scene the window's real size before its first frame. The redraw result is not
    // passed on, as FrameLoop starts with its own redraw set.
    backend.Pump(scene.GetInput(), scene.GetScreen(), redraw);
    SceneRenderer renderer(backend.Renderer());

    // The loop's window: draws, writes the screenshot on the last frame, logs the first frame.
    class Window final : public LoopWindow {
    public:
        Window(WindowBackend& backend, SceneRenderer& renderer, const std::string& screenshot,
               const std::vector<int>& screenshotFrames, std::function<void()> firstShown)
            : backend(backend), renderer(renderer), screenshot(screenshot),
              screenshotFrames(screenshotFrames), firstShown(std::move(firstShown)) {}
        bool Wants(long long frame) const override {
            return !screenshot.empty() && Wanted(screenshotFrames, frame);
        }
        bool Pump(Scene& scene, bool& redraw) override {
            const bool open = backend.Pump(scene.GetInput(), scene.GetScreen(), redraw);
            if (redraw) {
                renderer.Invalidate(); // exposed or resized: what the window kept is gone
            }
            return open;
        }
        void Show(Scene& scene, bool last, long long frame) override {
            const bool frameShot = Wants(frame);
            FrameLog* const log = FrameLog::Active();
            const double rasterStarted = log != nullptr ? FrameLog::Now() : 0.0;
            if (last || frameShot) {
                renderer.Render(scene); // whole, for the screenshot and whatever the target kept
            } else if (!renderer.RenderChanges(scene)) {
                if (log != nullptr) {
                    // Time spent finding no difference still counts as raster. Presented is not
                    // called, so the log takes the frame as unshown and the next gap is not late.
                    log->Add(FrameLog::Part::Raster, FrameLog::Now() - rasterStarted);
                }
                return; // the frame looks like the one on screen
            }
            if (frameShot) {
                ScreenshotOk = WriteScreenshot(backend.Capture(), FrameScreenshotPath(screenshot, frame)) &&
                               ScreenshotOk;
            }
            // Only a run with a set number of frames has a last one; closing the window earlier
            // ends the loop without this picture. When the last frame is also a listed one, both
            // files are written: with 3 frames, "s-3.png" and "s.png".
            if (last && !screenshot.empty()) {
                ScreenshotOk = WriteScreenshot(backend.Capture(), screenshot) && ScreenshotOk;
            }
            const double presentStarted = log != nullptr ? FrameLog::Now() : 0.0;
            // The changed areas are passed on only after RenderChanges; a frame drawn whole passes
            // none.
            backend.Present(last || frameShot ? nullptr : renderer.ChangedAreas());
            if (log != nullptr) {
                const double presented = FrameLog::Now();
                // Raster runs up to the start of presenting, so it includes capturing and writing
                // any screenshots.
                log->Add(FrameLog::Part::Raster, presentStarted - rasterStarted);
                log->Add(FrameLog::Part::Present, presented - presentStarted);
                log->Presented(presented);
            }
            // Cleared after the call so that it runs once, at the first frame really presented
            // rather than the first one tried.
            if (firstShown) {
                firstShown();
                firstShown = nullptr;
            }
        }
        // The cast drops the fraction: 0.0067 seconds sleeps 6 ms, and less than 1 ms asks for 0.
        // FrameLoop calls this with positive times only, which the unsigned type needs.
        void Sleep(double seconds) override { SDL_Delay(static_cast<Uint32>(seconds * 1000.0)); }
        void WaitForEvents(double seconds) override { backend.WaitForEvents(seconds); }
        bool ScreenshotOk = true;

    private:
        WindowBackend& backend;
        SceneRenderer& renderer;
        // This and the frame list refer to the host's options, which must outlive the window
        // object.
        const std::string& screenshot;
        const std::vector<int>& screenshotFrames;
        std::function<void()> firstShown;
    };
    // The times are copied here, so this must come after the build has set sceneBuilt; Now() is
    // read later, when the first frame is presented.
    Window window(backend, renderer, options.ScreenshotPath, options.ScreenshotFrames, [=] {
        auto ms = [](double seconds) { return std::to_string(std::lround(seconds * 1000.0)); };
        Platform::Log::Info("Engine.Host - first frame presented after " + ms(Now() - started) +
                            " ms (window " + ms(windowReady - started) + " ms, scene built in " +
                            ms(sceneBuilt) + " ms)");
    });
    FrameLoop loop(scene, window, options.Frames);
    loop.SetIdleWork(options.WhileIdle);
    loop.Run();
    return window.ScreenshotOk ? 0 : 1;
}

} // namespace Engine
