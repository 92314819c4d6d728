#include <SDL.h>
#include <emscripten.h>
#include <emscripten/html5.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/FrameLoop.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/TaskRunner.h"
#include "engine/render/Picture.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/WindowBackend.h"
#include "platform/Log.h"
#include "platform/Services.h"

// The page's side: the safe-area insets in CSS pixels (top, right, bottom, left) as the page's
// probe element measures them, and the frame counters that the page's tests and benchmarks read.
// clang-format off
EM_JS(void, tavorine_safe_area_insets, (double* insets), {
    const probe = document.getElementById("safe-area");
    const style = probe ? getComputedStyle(probe) : null;
    const values = style ? [style.paddingTop, style.paddingRight, style.paddingBottom, style.paddingLeft]
                         : [];
    for (let i = 0; i < 4; ++i) {
        HEAPF64[(insets >> 3) + i] = parseFloat(values[i]) || 0;
    }
});

// The canvas keeps its picture between frames, so that a frame draws only where it changed.
EM_JS(void, tavorine_canvas_keeps_picture, (), {
    const canvas = Module.canvas;
    if (!canvas || canvas.tavorineKeeps) {
        return;
    }
    const getContext = canvas.getContext.bind(canvas);
    canvas.getContext = (type, attributes) =>
        getContext(type, Object.assign({}, attributes, {preserveDrawingBuffer : true}));
    canvas.tavorineKeeps = true;
});

EM_JS(void, tavorine_frame_ran, (int shown, double milliseconds, int more), {
    if (Module.onTavorineFrame) {
        Module.onTavorineFrame(shown !== 0, milliseconds, more !== 0);
    }
});
// clang-format on

namespace Engine {

namespace {

double Now() {
    return Platform::Services::Clock().MonotonicSeconds();
}

// Runs the scene on the browser's animation frames: a frame is asked for only while something
// changes, animates or is due now; otherwise none runs until an event arrives (SDL's event watch)
// or the next timer is due (a timeout), the desktop's rule of no wake-ups while idle.
class BrowserLoop {
public:
    explicit BrowserLoop(const HostOptions& options) : options(options) {}

    bool Start(const std::function<void(Scene&)>& build) {
        started = Now();
        // The canvas is sized by the page's style sheet; the window takes that size and follows it.
        tavorine_canvas_keeps_picture();
        scene.SetTasks(&tasks);
        backend.emplace(options.Title, options.Width, options.Height, tasks);
        if (!backend->Ok()) {
            return false;
        }
        bool ignored = false;
        backend->Pump(scene.GetInput(), scene.GetScreen(), ignored);
        UpdateSafeArea();
        {
            BuildScope scope(scene);
            build(scene);
        }
        renderer.emplace(backend->Renderer());
        renderer->TargetKeepsPicture();
        SDL_AddEventWatch(&BrowserLoop::OnEvent, this);
        RequestFrame();
        return true;
    }

private:
    static int OnEvent(void* self, SDL_Event* event) {
        auto* loop = static_cast<BrowserLoop*>(self);
        if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN) {
            loop->OnHidden();
            return 0;
        }
        if (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_SHOWN) {
            loop->OnShown();
            return 0;
        }
        // Events that come while a frame runs are handled by it; only those from the page's
        // handlers between frames wake the loop.
        if (!loop->stepping) {
            loop->RequestFrame();
        }
        return 0;
    }

    // The page hidden (another app or tab in front, the phone locked): what the store holds staged
    // is written now, as the page may be ended without a word from here on, and no frame or timer
    // runs until it is shown again.
    void OnHidden() {
        if (hidden) {
            return;
        }
        hidden = true;
        Platform::IPreferenceStore& store = Platform::Services::Preferences();
        if (store.HasUnsavedChanges()) {
            store.Save();
        }
        if (timerSet) {
            emscripten_clear_timeout(timer);
            timerSet = false;
        }
        idle = true; // the time away passes at once for the scene's timers, as after an idle wait
        Platform::Log::Info("Engine.Host - page hidden, frames stopped");
    }

    // Shown again: the whole canvas is drawn at once (the browser may have dropped its contents).
    void OnShown() {
        if (!hidden) {
            return;
        }
        hidden = false;
        redraw = true;
        Platform::Log::Info("Engine.Host - page shown, redrawing");
        if (!stepping) {
            RequestFrame();
        }
    }
    static EM_BOOL OnAnimationFrame(double /*time*/, void* self) {
        auto* loop = static_cast<BrowserLoop*>(self);
        if (loop->hidden) {
            // asked for before the page was hidden; OnShown asks again
            loop->frameRequested = false;
            return EM_FALSE;
        }
        loop->Step();
        return EM_FALSE; // each frame asks for the next one itself
    }
    static void OnTimer(void* self) {
        auto* loop = static_cast<BrowserLoop*>(self);
        loop->timerSet = false;
        loop->RequestFrame();
    }

    void RequestFrame() {
        if (hidden) {
            return;
        }
        if (timerSet) {
            emscripten_clear_timeout(timer);
            timerSet = false;
        }
        if (!frameRequested) {
            frameRequested = true;
            emscripten_request_animation_frame(&BrowserLoop::OnAnimationFrame, this);
        }
    }

    void UpdateSafeArea() {
        const Screen& screen = scene.GetScreen();
        if (screen.Width() == safeWidth && screen.Height() == safeHeight) {
            return;
        }
        safeWidth = screen.Width();
        safeHeight = screen.Height();
        double insets[4] = {0.0, 0.0, 0.0, 0.0};
        tavorine_safe_area_insets(insets);
        const double scale = emscripten_get_device_pixel_ratio();
        const float top = static_cast<float>(std::round(insets[0] * scale));
        const float right = static_cast<float>(std::round(insets[1] * scale));
        const float bottom = static_cast<float>(std::round(insets[2] * scale));
        const float left = static_cast<float>(std::round(insets[3] * scale));
        if (top + right + bottom + left <= 0.0f) {
            scene.GetScreen().SetSafeAreaOverride(std::nullopt);
            return;
        }
        scene.GetScreen().SetSafeAreaOverride(Rect{left, bottom, static_cast<float>(safeWidth) - left - right,
                                                   static_cast<float>(safeHeight) - top - bottom});
    }

    void Step() {
        const double begun = Now();
        frameRequested = false;
        stepping = true;
        if (idle) {
            scene.Clock().SkipIdleTime();
            idle = false;
        }
        backend->Pump(scene.GetInput(), scene.GetScreen(), redraw);
        if (redraw) {
            renderer->Invalidate();
            UpdateSafeArea();
        }
        scene.Frame();
        const bool changed = scene.TakeRenderDirty() || Picture::TouchCount() != seenTouches || redraw;
        const bool held = scene.PresentationHeld() && Now() - started < FrameLoop::HOLD_LIMIT;
        unshown = unshown || changed;
        bool shown = false;
        if (unshown && !held) {
            if (renderer->RenderChanges(scene)) {
                backend->Present();
                shown = true;
                LogFirstFrame();
            }
            seenTouches = Picture::TouchCount();
            redraw = false;
            unshown = false;
        }
        const double next = scene.EarliestTimer();
        const bool due = next >= 0.0 && next <= scene.Clock().Time();
        // Once the first picture is out, a piece of the work it did not need goes with each frame.
        const bool later = firstShown && !held && scene.RunLaterWork();
        const bool more = held || changed || due || later || scene.WantsNextFrame();
        tavorine_frame_ran(shown ? 1 : 0, (Now() - begun) * 1000.0, more ? 1 : 0);
        stepping = false;
        if (more) {
            RequestFrame();
            return;
        }
        idle = true;
        if (next >= 0.0) {
            timer = emscripten_set_timeout(&BrowserLoop::OnTimer,
                                           std::max(0.0, next - scene.Clock().Time()) * 1000.0, this);
            timerSet = true;
        }
    }

    void LogFirstFrame() {
        if (firstShown) {
            return;
        }
        firstShown = true;
        Platform::Log::Info("Engine.Host - first frame presented after " +
                            std::to_string(std::lround((Now() - started) * 1000.0)) + " ms");
    }

    HostOptions options;
    // No helpers in the page: every task runs where it is asked for.
    TaskRunner tasks{0};
    Scene scene;
    std::optional<WindowBackend> backend;
    std::optional<SceneRenderer> renderer;
    double started = 0.0;
    std::uint64_t seenTouches = Picture::TouchCount();
    bool redraw = true;
    bool unshown = false;
    bool idle = false;
    bool frameRequested = false;
    bool stepping = false;
    bool timerSet = false;
    bool hidden = false;
    long timer = 0;
    bool firstShown = false;
    int safeWidth = -1;
    int safeHeight = -1;
};

} // namespace

int Host::RunBrowser(const std::function<void(Scene&)>& build) {
    // The page keeps the loop for as long as it is open: nothing ends it.
    auto loop = std::make_unique<BrowserLoop>(options);
    if (!loop->Start(build)) {
        return 1;
    }
    loop.release(); // NOLINT: owned by the page from here on
    return 0;
}

} // namespace Engine
