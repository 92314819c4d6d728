#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/FrameLog.h"

using namespace Engine;

namespace {

std::vector<std::string> Lines(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

} // namespace

// A frame shown long after the previous one is late only when every frame between was shown: a
// gap after frames that changed nothing is the picture holding still.
TEST(FrameLog, CountsLateFramesButNotStillMoments) {
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "frame-log-test.txt";
    struct Frame {
        double at;  // ms
        bool shown; // presented at `at` + 5 ms
        bool late;  // expected
    };
    const std::vector<Frame> frames = {
        {0, true, false},                       // the first frame has no gap
        {16, true, false},                      // on time
        {60, true, true},                       // 44 ms after the previous with nothing skipped: late
        {76, false, false},                     // nothing changed
        {93, false, false}, {110, true, false}, // 50 ms after the previous shown, but the picture held still
        {150, true, true},                      // 40 ms: late again
        {166, true, false},
    };
    {
        FrameLog log(path.string());
        long long number = 0;
        for (const Frame& frame : frames) {
            log.BeginFrame(++number, frame.at / 1000.0);
            log.Add(FrameLog::Part::Update, 0.001);
            if (frame.shown) {
                log.Add(FrameLog::Part::Raster, 0.003);
                log.Add(FrameLog::Part::Present, 0.001);
                log.Presented((frame.at + 5.0) / 1000.0);
            }
            log.Slept(0.010, 0.012);
            log.EndFrame();
        }
        EXPECT_EQ(log.Presents(), 6);
        EXPECT_EQ(log.LatePresents(), 2);
    } // the log writes its totals when it goes

    const std::vector<std::string> lines = Lines(path);
    ASSERT_EQ(lines.size(), frames.size() + 1);
    for (std::size_t i = 0; i < frames.size(); ++i) {
        EXPECT_NE(lines[i].find(frames[i].late ? "late 1" : "late 0"), std::string::npos) << lines[i];
        EXPECT_NE(lines[i].find(frames[i].shown ? "shown 1" : "shown 0"), std::string::npos) << lines[i];
    }
    EXPECT_EQ(lines[2],
              "frame 3 at 60.00 update 1.00 raster 3.00 present 1.00 sleep 12.00 overslept 2.00 gap "
              "44.00 shown 1 late 1");
    EXPECT_EQ(lines.back(), "presents 6 late 2 longest-late 44.00");
    std::filesystem::remove(path);
}
