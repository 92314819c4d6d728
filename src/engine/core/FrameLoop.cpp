#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/FrameLog.h"
#include "engine/core/Scene.h"
#include "engine/render/Picture.h"
#include "platform/Services.h"

namespace Engine {

namespace {

double Now() {
    return Platform::Services::Clock().MonotonicSeconds();
}

} // namespace

void FrameLoop::Run() {
    FrameLog* const log = FrameLog::Active();
    const double started = Now();
    std::uint64_t seenTouches = Picture::TouchCount();
    bool redraw = true;
    bool unshown = false; // a change made while the presentation was held
    bool shownOnce = false;
    double nextFrame = Now();
    bool logging = false; // a frame's line is open in the log
    for (;;) {
        if (logging) {
            log->EndFrame();
        }
        double stepStarted = 0.0;
        if (log != nullptr) {
            logging = true;
            stepStarted = FrameLog::Now();
            log->BeginFrame(framesRun + 1, stepStarted);
        }
        if (!window.Pump(scene, redraw) || scene.QuitRequested()) {
            break;
        }
        scene.Frame();
        ++framesRun;
        if (log != nullptr) {
            log->Add(FrameLog::Part::Update, FrameLog::Now() - stepStarted);
        }
        const bool last = frames > 0 && framesRun >= frames;
        const bool changed = scene.TakeRenderDirty() || Picture::TouchCount() != seenTouches || redraw;
        const bool held = scene.PresentationHeld() && Now() - started < HOLD_LIMIT;
        unshown = unshown || changed;
        if ((unshown && !held) || last || window.Wants(framesRun)) {
            window.Show(scene, last, framesRun);
            shownOnce = true;
            seenTouches = Picture::TouchCount();
            redraw = false;
            unshown = false;
        }
        if (last || scene.QuitRequested()) {
            break;
        }
        if (held) {
            nextFrame = Now();
            continue;
        }
        const double interval = 1.0 / scene.GetScreen().TargetFrameRate();
        nextFrame += interval;
        const double now = Now();
        if (nextFrame < now - interval) {
            nextFrame = now; // after a stall, do not rush to catch up
        }
        // A frame asked for at a time already reached is the next paced frame, not an idle
        // wake-up: its step must count the time that passed, or an Update that waits for time
        // without changing the picture (an animator's timeline near its end) never gets there.
        const double timer = scene.EarliestTimer();
        const bool due = timer >= 0.0 && timer <= scene.Clock().Time();
        // A run of a set number of frames runs them all, paced.
        if (changed || frames > 0 || due || scene.WantsNextFrame()) {
            if (shownOnce && nextFrame - now > LATER_WORK_SPARE) {
                scene.RunLaterWork();
            }
            if (const double left = nextFrame - Now(); left > 0.0) {
                const double sleepStarted = log != nullptr ? FrameLog::Now() : 0.0;
                window.Sleep(left);
                if (log != nullptr) {
                    log->Slept(left, FrameLog::Now() - sleepStarted);
                }
            }
            continue;
        }
        // Idle: nothing moved and nothing needs the next frame. The work the first picture left
        // goes first, a piece a loop, so that events are still seen between pieces.
        if (shownOnce && scene.RunLaterWork()) {
            nextFrame = Now();
            continue;
        }
        double wait = -1.0;
        if (timer >= 0.0) {
            wait = std::max({0.0, timer - scene.Clock().Time(), nextFrame - now});
        }
        if (idleWork) {
            const double again = idleWork();
            if (again >= 0.0 && (wait < 0.0 || again < wait)) {
                wait = again;
            }
        }
        const double waitStarted = log != nullptr ? FrameLog::Now() : 0.0;
        window.WaitForEvents(wait);
        if (log != nullptr) {
            log->Add(FrameLog::Part::Sleep, FrameLog::Now() - waitStarted);
        }
        scene.Clock().SkipIdleTime();
        nextFrame = Now();
    }
    if (logging) {
        log->EndFrame();
        log->Finish();
    }
}

} // namespace Engine
