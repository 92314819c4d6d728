/*
 * Checks the two ends that log lines can go to: the in-memory LogCapture used by tests, and
 * SpdlogSink, which writes a rotating file and standard error. The LogCapture tests send lines
 * through Platform::Log and cover nesting, per-thread quieting and concurrent writers. The
 * SpdlogSink tests call Write on the sink directly, in a temporary folder, and then read back the
 * file or the captured standard error.
 */
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TestSupport.h"
#include "platform/SpdlogSink.h"

namespace {

using Platform::LogCapture;
using Platform::LogLevel;
using Platform::SpdlogSink;
using Platform::SpdlogSinkOptions;

// The inner capture takes the place of the outer one while it lives. The outer one must therefore
// end up with the first and fourth lines only, the fourth at index 1.
TEST(LogCaptureTest, CountsByLevelAndRestoresThePreviousSink) {
    LogCapture outer;
    Platform::Log::Info("A.B - first : 1");
    {
        LogCapture inner;
        Platform::Log::Warning("A.B - second");
        Platform::Log::Error("C.D - third");
        EXPECT_EQ(inner.Lines().size(), 2u);
        EXPECT_EQ(inner.Count(LogLevel::Warning), 1);
        EXPECT_EQ(inner.Count(LogLevel::Warning, "A.B"), 1);
        // The level and the text must both match: the one error came from C.D.
        EXPECT_EQ(inner.Count(LogLevel::Error, "A.B"), 0);
        EXPECT_TRUE(inner.Contains("third"));
        inner.Clear();
        EXPECT_FALSE(inner.Contains("third"));
    }
    Platform::Log::Info("A.B - fourth");
    ASSERT_EQ(outer.Lines().size(), 2u);
    EXPECT_EQ(outer.Lines()[1].Text, "A.B - fourth");
    EXPECT_EQ(outer.Lines()[1].Level, LogLevel::Info);
}

// The scene may be built on a thread while the window opens and logs: quiet work on one thread
// does not silence the other, and lines written at once all arrive whole.
TEST(LogCaptureTest, QuietWorkQuietsItsOwnThreadAndLinesFromThreadsArriveWhole) {
    LogCapture capture;
    {
        // Drops Info lines on this thread until the end of the block.
        Platform::QuietInfo quiet;
        Platform::Log::Info("A.B - dropped");
        std::thread other([] {
            EXPECT_FALSE(Platform::Log::InfoIsQuiet());
            Platform::Log::Info("A.B - from the other thread");
        });
        // Joined while quiet is still in scope, so the other thread's line is surely written
        // during the quiet time.
        other.join();
        EXPECT_TRUE(Platform::Log::InfoIsQuiet());
    }
    EXPECT_EQ(capture.Lines().size(), 1u);
    EXPECT_TRUE(capture.Contains("from the other thread"));

    capture.Clear();
    // Four writers with 500 lines each must give exactly 2000 entries; a lost or merged line would
    // change the count.
    constexpr int THREADS = 4, LINES = 500;
    std::vector<std::thread> writers;
    for (int t = 0; t < THREADS; ++t) {
        writers.emplace_back([t] {
            for (int i = 0; i < LINES; ++i) {
                Platform::Log::Warning("A.B - writer " + std::to_string(t) + " line " + std::to_string(i));
            }
        });
    }
    for (std::thread& writer : writers) {
        writer.join();
    }
    ASSERT_EQ(capture.Lines().size(), static_cast<std::size_t>(THREADS * LINES));
    // The text fits a single line, as the numbers stop at 499 and no longer number can contain it.
    EXPECT_EQ(capture.Count(LogLevel::Warning, "writer 3 line 499"), 1);
}

// Keeps the sink's lines out of the test output; the tests that look at standard error capture it.
SpdlogSinkOptions quietOptions() {
    SpdlogSinkOptions options;
    options.ToStandardError = false;
    return options;
}

TEST(SpdlogSinkTest, WritesEveryLevelToTheFileVerbatim) {
    PlatformTest::TempFolder folder;
    SpdlogSink sink(folder.Path(), quietOptions());
    ASSERT_TRUE(sink.WritesFile());
    EXPECT_EQ(sink.FilePath(), folder.Path() / "tavorine.log");
    // Braces and percent signs would be altered or rejected if the message were taken as a format
    // string.
    sink.Write(LogLevel::Info, "GameManager.Start - braces {} and {0} stay : 100%");
    sink.Write(LogLevel::Warning, "W.W - warned");
    sink.Write(LogLevel::Error, "E.E - failed");
    // Lines reach the file without an explicit flush (a crash keeps them).
    const std::string text = PlatformTest::ReadFile(sink.FilePath());
    EXPECT_NE(text.find("[info] GameManager.Start - braces {} and {0} stay : 100%\n"), std::string::npos)
        << text;
    EXPECT_NE(text.find("[warning] W.W - warned\n"), std::string::npos) << text;
    EXPECT_NE(text.find("[error] E.E - failed\n"), std::string::npos) << text;
}

TEST(SpdlogSinkTest, RotatesAtTheSizeLimit) {
    PlatformTest::TempFolder folder;
    SpdlogSinkOptions options = quietOptions();
    // 200 lines of at least 200 characters make over 40,000 bytes, about ten times this limit, so
    // the oldest files must be dropped to stay at three.
    options.MaxFileBytes = 4096;
    options.FileCount = 3;
    {
        SpdlogSink sink(folder.Path(), options);
        const std::string line(200, 'x');
        for (int i = 0; i < 200; ++i) {
            sink.Write(LogLevel::Info, line);
        }
    }
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        ++files;
        // The extra 300 bytes leave room for one line with its prefix beyond the limit.
        EXPECT_LE(entry.file_size(), 4096u + 300u) << entry.path();
    }
    EXPECT_EQ(files, 3);
    // Numbers count from the current file, which has none, so with three files the oldest is 2.
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "tavorine.2.log"));
}

TEST(SpdlogSinkTest, StandardErrorGetsWarningsAndErrorsOnlyUnlessAskedForMore) {
    struct Case {
        LogLevel Least;
        bool InfoShown;
    };
    for (const Case& c : {Case{LogLevel::Warning, false}, Case{LogLevel::Info, true}}) {
        PlatformTest::TempFolder folder;
        SpdlogSinkOptions options;
        options.StandardErrorLevel = c.Least;
        // Capturing begins before the sink is made and ends after it is destroyed, so whatever it
        // writes over its whole life is included.
        testing::internal::CaptureStderr();
        {
            SpdlogSink sink(folder.Path(), options);
            sink.Write(LogLevel::Info, "I.I - the whole stock");
            sink.Write(LogLevel::Warning, "W.W - warned");
            sink.Write(LogLevel::Error, "E.E - failed");
        }
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(err.find("I.I - the whole stock") != std::string::npos, c.InfoShown) << err;
        EXPECT_NE(err.find("W.W - warned"), std::string::npos) << err;
        EXPECT_NE(err.find("E.E - failed"), std::string::npos) << err;
        // The file keeps every line either way.
        const std::string file = PlatformTest::ReadFile(folder.Path() / "tavorine.log");
        EXPECT_NE(file.find("[info] I.I - the whole stock"), std::string::npos) << file;
    }
}

// A regular file given as the folder makes opening the log fail. The sink must then use standard
// error although the options turn it off, and let Info through too, since no file holds it.
TEST(SpdlogSinkTest, UnusableFolderFallsBackToStandardError) {
    PlatformTest::TempFolder folder;
    PlatformTest::WriteFile(folder.Path() / "file", "x");
    testing::internal::CaptureStderr();
    {
        SpdlogSink sink(folder.Path() / "file", quietOptions());
        EXPECT_FALSE(sink.WritesFile());
        sink.Write(LogLevel::Error, "X.Y - still heard");
        sink.Write(LogLevel::Info, "X.Y - the only record of it");
    }
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("SpdlogSink.Open - cannot open the log file, logging to standard error only"),
              std::string::npos)
        << err;
    EXPECT_NE(err.find("X.Y - still heard"), std::string::npos) << err;
    EXPECT_NE(err.find("X.Y - the only record of it"), std::string::npos) << err;
}

} // namespace
