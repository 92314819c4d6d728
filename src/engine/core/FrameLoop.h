#pragma once

#include <functional>

namespace Engine {

class Scene;

// What the frame loop needs of a window: its events, a way to show a frame, and two ways to wait.
class LoopWindow {
public:
    virtual ~LoopWindow() = default;
    // Hands the waiting events to the scene and sets `redraw` when the window must be drawn again
    // (exposed, resized). False once the window was closed.
    virtual bool Pump(Scene& scene, bool& redraw) = 0;
    // Draws the scene and presents it; `last` for the loop's final frame, `frame` the frame's number
    // (from 1).
    virtual void Show(Scene& scene, bool last, long long frame) = 0;
    // True for a frame that must be shown even when nothing changed (a screenshot is taken of it).
    virtual bool Wants(long long frame) const { return frame < 0; }
    // Sleeps that long whatever arrives (pacing between frames).
    virtual void Sleep(double seconds) = 0;
    // Sleeps until an event arrives or `seconds` pass; forever when negative.
    virtual void WaitForEvents(double seconds) = 0;
};

// The windowed frame loop. Frames are paced to the screen's target frame rate; a frame that
// changed nothing is not drawn; while nothing changes and nothing waits for the next frame the
// loop blocks on events until the next routine or delayed call is due (or a frame the scene asked
// for), and without any of those until an event arrives. The clock then skips the time slept, so
// timers fire on time while every frame step stays short.
//
// While the scene holds the presentation (its start-up is not drawn yet) frames run back to back
// and are not shown, for at most HOLD_LIMIT seconds. Once a frame was shown, the scene's later
// work (Scene::Later) runs a piece at a time: while idle, and between paced frames that leave
// at least LATER_WORK_SPARE seconds before the next.
class FrameLoop {
public:
    static constexpr double HOLD_LIMIT = 1.0;
    static constexpr double LATER_WORK_SPARE = 0.008;

    // `frames` > 0 runs that many paced frames and ends the loop; 0 runs until the window closes
    // or the scene asks to quit. Time is read from the platform clock.
    FrameLoop(Scene& scene, LoopWindow& window, int frames) : scene(scene), window(window), frames(frames) {}

    // Called before each idle sleep; returns the seconds after which it wants to run again,
    // negative for never.
    void SetIdleWork(std::function<double()> work) { idleWork = std::move(work); }

    void Run();
    long long FramesRun() const { return framesRun; }

private:
    Scene& scene;
    LoopWindow& window;
    int frames;
    long long framesRun = 0;
    std::function<double()> idleWork;
};

} // namespace Engine
