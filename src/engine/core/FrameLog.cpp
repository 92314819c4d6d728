/*
 * Times the frames of a loop and writes one line for each to a file. BeginFrame clears the frame's
 * figures, Add, Slept and Presented fill them in, and EndFrame works out the gap since the last
 * shown frame, updates the totals and prints. The order matters, because the figures of a frame
 * last only until the next BeginFrame.
 */
#include "engine/core/FrameLog.h"

#include <chrono>
#include <cstdlib>
#include <memory>

namespace Engine {

FrameLog* FrameLog::Active() {
    // Set up once per process, so a later change of the variable has no effect; unset and empty
    // both mean off.
    static const std::unique_ptr<FrameLog> log = []() -> std::unique_ptr<FrameLog> {
        const char* path = std::getenv(ENVIRONMENT);
        if (path == nullptr || *path == '\0') {
            return nullptr;
        }
        return std::make_unique<FrameLog>(path);
    }();
    return log.get();
}

double FrameLog::Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

FrameLog::FrameLog(const std::string& path) : file(std::fopen(path.c_str(), "w")) {}

FrameLog::~FrameLog() {
    Finish();
    if (file != nullptr) {
        std::fclose(file);
    }
}

void FrameLog::BeginFrame(long long number, double time) {
    if (started < 0.0) {
        started = time;
    }
    frame = number;
    at = time;
    for (double& part : parts) {
        part = 0.0;
    }
    overslept = 0.0;
    shown = false;
}

void FrameLog::Add(Part part, double seconds) {
    parts[static_cast<int>(part)] += seconds;
}

void FrameLog::Presented(double time) {
    shown = true;
    shownAt = time;
}

void FrameLog::Slept(double asked, double took) {
    Add(Part::Sleep, took);
    // Waking early counts as 0: asked 0.010 and took 0.013 adds 0.003, took 0.009 adds nothing.
    overslept += took > asked ? took - asked : 0.0;
}

void FrameLog::EndFrame() {
    double gap = 0.0;
    bool isLate = false;
    if (shown) {
        if (lastShown >= 0.0) {
            gap = shownAt - lastShown;
            // After a shown frame a gap of 0.030 is late (above 0.025); with an unshown frame in
            // between it is not.
            isLate = allShownSince && gap > LATE_SECONDS;
        }
        ++presents;
        late += isLate ? 1 : 0;
        longestLate = isLate && gap > longestLate ? gap : longestLate;
        lastShown = shownAt;
        allShownSince = true;
    } else {
        allShownSince = false;
    }
    if (file != nullptr) {
        auto ms = [](double seconds) { return seconds * 1000.0; };
        std::fprintf(
            file,
            "frame %lld at %.2f update %.2f raster %.2f present %.2f sleep %.2f overslept %.2f gap %.2f "
            "shown %d late %d\n",
            frame, ms(at - started), ms(parts[0]), ms(parts[1]), ms(parts[2]), ms(parts[3]), ms(overslept),
            ms(gap), shown ? 1 : 0, isLate ? 1 : 0);
        std::fflush(file);
    }
}

void FrameLog::Finish() {
    // The loop calls this and the destructor calls it again; the flag keeps the totals to one
    // line.
    if (finished) {
        return;
    }
    finished = true;
    if (file != nullptr) {
        std::fprintf(file, "presents %d late %d longest-late %.2f\n", presents, late, longestLate * 1000.0);
        std::fflush(file);
    }
}

} // namespace Engine
