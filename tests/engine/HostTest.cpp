/*
 * Checks what the host does around a scene: the safe area it offers, the number of frames it runs,
 * the screenshots it writes and the exit code it returns. Run takes a callback that fills the
 * scene, so a test builds its objects there and looks at counters, logs and picture files once Run
 * is back. Headless runs need no display; the two that open a window skip themselves without one.
 * A Demo must outlive the run, because a behaviour in the scene counts through a pointer into it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "BoardScene.h"
#include "engine/core/Host.h"
#include "engine/core/HostOptions.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/render/PictureFile.h"
#include "engine/render/WindowBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "platform/Log.h"

using namespace Engine;

TEST(Screen, SafeAreaIsClippedToTheScreen) {
    Screen s;
    s.SetSize(1080, 2400);
    EXPECT_EQ(s.SafeArea(), (Rect{0, 0, 1080, 2400}));
    s.SetSafeAreaOverride(Rect{0, 0, 1080, 2300});
    EXPECT_EQ(s.SafeArea(), (Rect{0, 0, 1080, 2300}));
    // Keeps its corner and is cut at the screen's edges: 1080 - 100 = 980 wide and 2400 - 100 =
    // 2300 high.
    s.SetSafeAreaOverride(Rect{100, 100, 2000, 5000});
    EXPECT_EQ(s.SafeArea(), (Rect{100, 100, 980, 2300}));
}

// An area that leaves no room for a usable board is ignored, with one warning however often it is
// asked for; a usable one given afterwards is taken.
TEST(Screen, SafeAreaTooSmallForTheBoardIsIgnoredWithOneWarning) {
    const Rect cases[] = {
        {0, 0, 1, 1},       // a pixel
        {0, 0, 540, 100},   // a strip too low for the columns
        {0, 0, 100, 960},   // a strip too narrow
        {0, 0, 269, 960},   // just under half as wide
        {400, 0, 500, 960}, // too narrow once clipped to the screen
        {5000, 0, 10, 10},  // off the screen
    };
    for (const Rect& area : cases) {
        SCOPED_TRACE(testing::Message()
                     << area.X << "," << area.Y << "," << area.Width << "," << area.Height);
        // A new log and a new screen for each case, so the one warning is counted per case and not
        // over the whole list.
        Platform::LogCapture log;
        Screen s;
        s.SetSize(540, 960);
        s.SetSafeAreaOverride(area);
        EXPECT_EQ(s.SafeArea(), (Rect{0, 0, 540, 960}));
        // Asked a second time on purpose: the answer is the same, but the warning must not come
        // again.
        EXPECT_EQ(s.SafeArea(), (Rect{0, 0, 540, 960}));
        EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "Engine.Screen.SafeArea - safe area too small"), 1);
        s.SetSafeAreaOverride(Rect{0, 40, 540, 900});
        EXPECT_EQ(s.SafeArea(), (Rect{0, 40, 540, 900}));
        // Counts all lines, so the usable area set above must not have logged anything either.
        EXPECT_EQ(log.Lines().size(), 1u);
    }
    Screen s;
    s.SetSize(540, 960);
    // The limit itself is accepted: 270 is half of 540 and 480 half of 960, while 269 is refused
    // above.
    s.SetSafeAreaOverride(Rect{0, 0, 270, 480});
    EXPECT_EQ(s.SafeArea(), (Rect{0, 0, 270, 480})) << "exactly half each way is still usable";
}

namespace {

// A small scene: a felt background, a card-sized image and a labelled button; counts frames.
struct Demo {
    int Frames = 0;
    Rect SafeArea;
    void Build(Scene& scene) {
        SceneObject& canvas = scene.CreateObject("canvas");
        canvas.AddComponent<Canvas>();
        SceneObject& felt = scene.CreateObject("felt", &canvas);
        felt.Transform().StretchToParent();
        felt.AddComponent<Image>().SetTint({0.1f, 0.4f, 0.2f, 1.0f});
        SceneObject& card = scene.CreateObject("card", &canvas);
        // The anchors are left at their defaults, which put the card in the middle of the canvas.
        // The tests sample its colour there: 0.95 * 255 is about 242.
        card.Transform().SetSizeDelta({300, 480});
        card.AddComponent<Image>().SetTint({0.95f, 0.95f, 0.9f, 1.0f});
        SceneObject& button = scene.CreateObject("button", &canvas);
        button.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 0.0f});
        button.Transform().SetSizeDelta({400, 140});
        button.Transform().SetAnchoredPosition({0, 200});
        button.AddComponent<Image>().SetTint({0.6f, 0.6f, 0.6f, 1.0f});
        button.AddComponent<Button>();
        button.AddComponent<Label>().SetText("New game");
        // Read during the build, so a test can tell that the option was applied before the scene
        // was filled.
        SafeArea = scene.GetScreen().SafeArea();
        struct Counter : Behaviour {
            int* Count = nullptr;
            void Update() override { ++*Count; }
        };
        // The pointer is set right after the component is added and before the first Update, which
        // dereferences it without a check.
        canvas.AddComponent<Counter>().Count = &Frames;
    }
};

} // namespace

TEST(Host, HeadlessRunsFramesAndWritesTheScreenshot) {
    std::string path = std::string(TAVORINE_BINARY_DIR) + "/engine_host_headless.png";
    // Removes the picture of an earlier run, so that loading it below proves this run wrote it.
    std::remove(path.c_str());
    HostOptions o;
    o.Headless = true;
    o.Frames = 5;
    o.Width = 270;
    o.Height = 480;
    o.ScreenshotPath = path;
    // More than half the screen's height, so it is accepted rather than ignored as too small.
    o.SafeArea = Rect{0, 0, 270, 450};
    Demo demo;
    EXPECT_EQ(Host(o).Run([&](Scene& s) { demo.Build(s); }), 0);
    EXPECT_EQ(demo.Frames, 5);
    EXPECT_EQ(demo.SafeArea, (Rect{0, 0, 270, 450}));
    auto shot = PictureFile::Load(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 270);
    EXPECT_EQ(Picture::Red(shot->At(135, 240)), 242) << "the card in the middle";
}

TEST(Host, HeadlessWritesThePicturesOfTheFramesAskedFor) {
    // The number goes before the extension of the file name. A dot in a folder name does not count
    // as one, so the second path gets the number at its end.
    EXPECT_EQ(Host::FrameScreenshotPath("out.d/shot.png", 12), "out.d/shot-12.png");
    EXPECT_EQ(Host::FrameScreenshotPath("out.d/shot", 3), "out.d/shot-3");
    std::string path = std::string(TAVORINE_BINARY_DIR) + "/engine_host_frames.png";
    for (int frame : {2, 4}) {
        std::remove(Host::FrameScreenshotPath(path, frame).c_str());
    }
    HostOptions o;
    o.Headless = true;
    o.Frames = 5;
    o.Width = 90;
    o.Height = 160;
    o.ScreenshotPath = path;
    // Frame 9 lies beyond the five frames run. It is passed over and the run still returns 0.
    o.ScreenshotFrames = {2, 4, 9};
    Demo demo;
    EXPECT_EQ(Host(o).Run([&](Scene& s) { demo.Build(s); }), 0);
    for (int frame : {2, 4}) {
        auto shot = PictureFile::Load(Host::FrameScreenshotPath(path, frame));
        ASSERT_TRUE(shot) << frame;
        EXPECT_EQ(shot->Width(), 90);
    }
    EXPECT_FALSE(PictureFile::Load(Host::FrameScreenshotPath(path, 9))) << "past the last frame";
}

TEST(Host, UnwritableScreenshotFails) {
    Platform::LogCapture log;
    HostOptions o;
    o.Headless = true;
    o.ScreenshotPath = "/nonexistent/dir/shot.png";
    // A failed screenshot turns into exit code 1 and a single error line, so a calling script can
    // notice it.
    EXPECT_EQ(Host(o).Run([](Scene&) {}), 1);
    EXPECT_EQ(log.Count(Platform::LogLevel::Error, "screenshot"), 1);
}

// Opens the real window: runs only where a display exists (Xvfb :99 in the notes).
TEST(Host, WindowOpensAndPresents) {
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "no DISPLAY";
    }
    std::string path = std::string(TAVORINE_BINARY_DIR) + "/engine_host_window.png";
    std::remove(path.c_str());
    HostOptions o;
    o.Frames = 10;
    o.ScreenshotPath = path;
    Demo demo;
    Platform::LogCapture log;
    int code = Host(o).Run([&](Scene& s) { demo.Build(s); });
    // DISPLAY may be set although nothing answers there. Only this logged reason leads to a skip;
    // another failure goes on to the checks and fails the test.
    if (code != 0 && log.Contains("cannot start the video system")) {
        GTEST_SKIP() << "the display cannot be opened";
    }
    EXPECT_EQ(code, 0);
    EXPECT_EQ(demo.Frames, 10);
    EXPECT_TRUE(log.Contains("first frame presented"));
    auto shot = PictureFile::Load(path);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), HostOptions::DEFAULT_WIDTH);
    EXPECT_EQ(Picture::Red(shot->At(270, 480)), 242);
}

// Keeps a demo window open for ENGINE_DEMO_SECONDS (for measuring idle CPU under Xvfb); with
// ENGINE_DEMO_BOARD set it shows the board-shaped scene of the benchmarks instead.
TEST(Host, IdleWindowDemo) {
    const char* seconds = std::getenv("ENGINE_DEMO_SECONDS");
    if (seconds == nullptr || std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "set DISPLAY and ENGINE_DEMO_SECONDS to run";
    }
    HostOptions o;
    Demo demo;
    // Declared outside the callback so that it lives until Run returns, not just while the scene
    // is built.
    std::unique_ptr<EngineTest::BoardScene> board;
    // Text that is not a number gives 0, which asks to quit straight away.
    double duration = std::atof(seconds);
    EXPECT_EQ(Host(o).Run([&](Scene& s) {
        if (std::getenv("ENGINE_DEMO_BOARD") != nullptr) {
            board = std::make_unique<EngineTest::BoardScene>(s);
        } else {
            demo.Build(s);
        }
        struct Quit : Behaviour {
            double After = 0;
            void Awake() override {
                RegisterOperation("Quit", [this] { GetScene().RequestQuit(); });
            }
            // After is assigned once AddComponent has returned, so it is read in Start, which
            // comes later than the registration in Awake.
            void Start() override { Invoke("Quit", static_cast<float>(After)); }
        };
        s.Root(0).AddComponent<Quit>().After = duration;
    }),
              0);
    // Counts the demo scene alone; with the board shown instead it stays 0.
    std::printf("frames run: %d\n", demo.Frames);
}
