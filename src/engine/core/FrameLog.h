#pragma once

#include <cstdio>
#include <string>

namespace Engine {

// Per-frame timings of the windowed loop, for finding why a frame was shown late. Off unless the
// environment variable TAVORINE_FRAME_LOG names a file; then each frame adds one line to it (written
// as it ends, so a killed program still leaves its log):
//
//   frame <n> at <ms> update <ms> raster <ms> present <ms> sleep <ms> overslept <ms> gap <ms> shown <0|1>
//   late <0|1>
//
// `at` is the frame's start after the loop's start; `update` the events and the scene's step;
// `raster` drawing the picture (or finding it the same as the one on screen: then the frame is not
// shown) and `present` handing it to the window; `sleep` the pacing sleep
// or idle wait after the frame and `overslept` how much longer than asked it took; `gap` the time
// since the previous frame shown. A shown frame is late when its gap exceeds LATE_SECONDS although
// every frame since the previous one shown was shown too: the program had something to draw all
// along, where a gap after frames that changed nothing is a still moment. When the loop ends a
// last line gives the totals: `presents <n> late <n> longest-late <ms>`.
class FrameLog {
public:
    static constexpr const char* ENVIRONMENT = "TAVORINE_FRAME_LOG";
    static constexpr double LATE_SECONDS = 0.025;

    enum class Part { Update, Raster, Present, Sleep };

    // The process's log, opened on first use from the environment; nullptr when off.
    static FrameLog* Active();

    // Writes to `path` (nothing when it cannot be opened).
    explicit FrameLog(const std::string& path);
    ~FrameLog();
    FrameLog(const FrameLog&) = delete;
    FrameLog& operator=(const FrameLog&) = delete;

    // Seconds on the steady clock the callers time frames with.
    static double Now();

    // `at` in seconds on any steady clock the calls share.
    void BeginFrame(long long frame, double at);
    void Add(Part part, double seconds);
    // The frame reached the screen at `at`.
    void Presented(double at);
    // A sleep asked for `asked` seconds that took `took`.
    void Slept(double asked, double took);
    // Writes the frame's line (once the frame's sleep is added).
    void EndFrame();
    // Writes the totals.
    void Finish();

    int Presents() const { return presents; }
    int LatePresents() const { return late; }

private:
    std::FILE* file = nullptr;
    double started = -1.0;
    long long frame = 0;
    double at = 0.0;
    double parts[4] = {};
    double overslept = 0.0;
    bool shown = false;
    double shownAt = 0.0;
    // The previous frame shown, and whether every frame since was shown.
    double lastShown = -1.0;
    bool allShownSince = false;
    int presents = 0;
    int late = 0;
    double longestLate = 0.0;
    bool finished = false;
};

} // namespace Engine
