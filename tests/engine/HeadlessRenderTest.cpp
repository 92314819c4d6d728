/*
 * Draws small scenes off screen and compares single pixels of the captured frame with colours
 * worked out by hand, then covers the texture cache, text, PNG files and picture blending. A
 * rendering test gives screen and backend the same size, builds objects under a canvas, runs a
 * scene frame, renders and captures, in that order. Changed pixels need Touch and another Render,
 * while a changed layout needs another Frame before it. A released picture holds no pixels of its
 * own, so repaint counters show when it had to be painted again. Checks of drawn text apply only
 * where a font is found.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "EngineTestSupport.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/PictureFile.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextRasterizer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "platform/Log.h"

using namespace Engine;
using EngineTest::FixedScene;

namespace {

constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;

// Channels of a captured pixel at (x, y) in screen coordinates (origin bottom left).
struct Rgb {
    int R, G, B;
};
Rgb At(const Picture& frame, int x, int y) {
    // Picture rows count down from the top, so y is turned over: in a frame 960 high, y = 5 is row
    // 954. Valid y runs from 0 to Height - 1; Height itself would ask for row -1.
    std::uint32_t p = frame.At(x, frame.Height() - 1 - y);
    return {Picture::Red(p), Picture::Green(p), Picture::Blue(p)};
}
// Compares channel by channel. The default leaves room for rounding between float tints and bytes:
// 0.1 * 255 is 25.5, which may end up as 25 or 26.
bool Near(Rgb a, Rgb b, int tolerance = 6) {
    return std::abs(a.R - b.R) <= tolerance && std::abs(a.G - b.G) <= tolerance &&
           std::abs(a.B - b.B) <= tolerance;
}

// Two-by-two checker: red top left, blue elsewhere (rows of the picture run top to bottom).
std::shared_ptr<Picture> Checker() {
    // Four pixels a side make each quarter two pixels wide, so a sample well inside a quarter has
    // neighbours of its own colour and smoothing cannot mix in the other one.
    auto p = std::make_shared<Picture>(4, 4, Picture::Pack(0, 0, 255));
    p->Fill(0, 0, 2, 2, Picture::Pack(255, 0, 0));
    p->Touch();
    return p;
}

} // namespace

TEST(HeadlessRender, DrawsImagesRotatedImageLabelAndButton) {
    // The variable stays unset for the rest of the process, not just for this test.
    unsetenv("DISPLAY"); // the headless path must not need one
    FixedScene f;
    f.Scene.GetScreen().SetSize(WIDTH, HEIGHT);
    HeadlessBackend backend(WIDTH, HEIGHT);
    ASSERT_TRUE(backend.Ok());

    // Canvas units are 1080 x 1920; the 540 x 960 screen halves everything.
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& felt = f.Scene.CreateObject("felt", &canvas);
    felt.Transform().StretchToParent();
    felt.AddComponent<Image>().SetTint({0.1f, 0.4f, 0.2f, 1.0f});

    SceneObject& picture = f.MakeRect(canvas, "picture", 100, 1400, 400, 400);
    picture.AddComponent<Image>().SetPicture(Checker());

    SceneObject& rotated = f.MakeRect(canvas, "rotated", 700, 1400, 200, 200);
    // Turns the square about its centre. The anchored position places the pivot, so it has to move
    // along: 700 + 100 and 1400 + 100 give (800, 1500), and the square stays where it was.
    rotated.Transform().SetPivot({0.5f, 0.5f});
    rotated.Transform().SetAnchoredPosition({800, 1500});
    rotated.Transform().SetLocalRotation(45.0f);
    rotated.AddComponent<Image>().SetTint({1.0f, 0.9f, 0.0f, 1.0f});

    SceneObject& label = f.MakeRect(canvas, "label", 100, 900, 880, 300);
    auto& text = label.AddComponent<Label>();
    text.SetText("Tavorine 10");
    text.SetFontSize(140);
    text.SetBold(true);

    SceneObject& button = f.MakeRect(canvas, "button", 340, 200, 400, 160);
    auto& buttonImage = button.AddComponent<Image>();
    buttonImage.SetTint({0.6f, 0.6f, 0.6f, 1.0f});
    auto& b = button.AddComponent<Button>();
    // Names the image that shows the button's state; the check of the disabled button at the end
    // reads this image's colour.
    b.SetTargetGraphic(Ref<Graphic>(&buttonImage));
    SceneObject& caption = f.Scene.CreateObject("caption", &button);
    caption.Transform().StretchToParent();
    auto& captionText = caption.AddComponent<Label>();
    captionText.SetText("OK");
    captionText.SetFontSize(80);
    captionText.SetTint({0.0f, 0.0f, 0.0f, 1.0f});
    f.Scene.Frame();

    SceneRenderer renderer(backend.Renderer());
    renderer.Render(f.Scene);
    Picture frame = backend.Capture();
    ASSERT_EQ(frame.Width(), WIDTH);
    // Goes to the build directory; the pixel checks below use the frame in memory, not this file.
    std::string path = std::string(TAVORINE_BINARY_DIR) + "/engine_headless_scene.png";
    EXPECT_TRUE(PictureFile::Save(frame, path));

    // The felt's tint in bytes: 0.1, 0.4 and 0.2 times 255 are 25.5, 102 and 51.
    const Rgb feltColor{26, 102, 51};
    EXPECT_TRUE(Near(At(frame, 5, 5), feltColor));
    // Picture at screen (50, 700)-(250, 900): red in its top-left quarter, blue in the others.
    EXPECT_TRUE(Near(At(frame, 90, 860), {255, 0, 0}, 30));
    // The picture is 200 pixels wide here and changes colour at 100. This point is 160 from the
    // left edge, the next one 160 below the top, so both are past the middle.
    EXPECT_TRUE(Near(At(frame, 210, 860), {0, 0, 255}, 30));
    EXPECT_TRUE(Near(At(frame, 90, 740), {0, 0, 255}, 30));
    // The rotated square, centre (400, 750), half diagonal 70.7 px: corners point up and sideways.
    const Rgb yellow{255, 230, 0};
    EXPECT_TRUE(Near(At(frame, 400, 750), yellow));
    // 65 above the centre is outside the unrotated square, which reaches 50, but inside the
    // diamond, which reaches 70.7.
    EXPECT_TRUE(Near(At(frame, 400, 815), yellow)) << "a diamond reaches up";
    EXPECT_TRUE(Near(At(frame, 460, 750), yellow)) << "and sideways";
    // 45 left and 45 down lies within the unrotated square, but a diamond ends where the two
    // distances add up to 70.7, and here they make 90.
    EXPECT_TRUE(Near(At(frame, 355, 705), feltColor)) << "but not into the unrotated square's corners";
    // Button body grey; its caption darkens some pixels near the middle.
    EXPECT_TRUE(Near(At(frame, 180, 105), {153, 153, 153}));
    // Scans the whole button, (340, 200) to (740, 360) in canvas units and half that on screen.
    // Each comparison adds 0 or 1, so the sum is the number of dark pixels.
    int dark = 0;
    for (int y = 100; y < 180; ++y) {
        for (int x = 170; x < 370; ++x) {
            Rgb c = At(frame, x, y);
            dark += c.R < 60 && c.G < 60 && c.B < 60;
        }
    }
    // The label: white pixels appear inside its box only.
    int white = 0;
    for (int y = 450; y < 600; ++y) {
        for (int x = 50; x < 490; ++x) {
            Rgb c = At(frame, x, y);
            white += c.R > 230 && c.G > 230 && c.B > 230;
        }
    }
    // Without a font there are no letters to count, so the two counts are checked only if one is
    // found. The shapes above are checked either way.
    TextRasterizer probe;
    if (probe.HasFont(true)) {
        EXPECT_GT(dark, 100) << "caption drawn";
        EXPECT_GT(white, 500) << "label drawn";
    }

    // No scene frame is needed in between: the next Render already shows the new state. The sample
    // point lies near the lower left corner, away from the caption.
    b.SetInteractable(false);
    renderer.Render(f.Scene);
    Picture dimmed = backend.Capture();
    Rgb c = At(dimmed, 180, 105);
    EXPECT_LT(c.R, 153) << "a disabled button is dimmed";
}

TEST(HeadlessRender, PictureChangesAreUploadedAgain) {
    FixedScene f;
    f.Scene.GetScreen().SetSize(108, 192);
    HeadlessBackend backend(108, 192);
    ASSERT_TRUE(backend.Ok());
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& o = f.Scene.CreateObject("o", &canvas);
    o.Transform().StretchToParent();
    auto picture = std::make_shared<Picture>(2, 2, Picture::Pack(255, 0, 0));
    o.AddComponent<Image>().SetPicture(picture);
    f.Scene.Frame();
    SceneRenderer renderer(backend.Renderer());
    renderer.Render(f.Scene);
    EXPECT_TRUE(Near(At(backend.Capture(), 50, 50), {255, 0, 0}));
    // One counter for all pictures, so a host can compare a single number with the one it saw
    // last.
    std::uint64_t touches = Picture::TouchCount();
    picture->Fill(0, 0, 2, 2, Picture::Pack(0, 255, 0));
    picture->Touch();
    EXPECT_NE(Picture::TouchCount(), touches) << "the host notices changed pixels without a scan";
    renderer.Render(f.Scene);
    EXPECT_TRUE(Near(At(backend.Capture(), 50, 50), {0, 255, 0}));
    // The new pixels replaced the old ones in the same cache entry; a second entry would mean that
    // the old texture was left behind.
    EXPECT_EQ(renderer.Textures().Size(), 1u);
}

// A picture that can paint itself again is kept as a texture only: it is drawn as it was, read
// as it was, kept however long it goes undrawn, and its texture goes once nothing can paint it.
TEST(HeadlessRender, RepaintablePicturesAreKeptAsTexturesOnly) {
    FixedScene f;
    f.Scene.GetScreen().SetSize(108, 192);
    HeadlessBackend backend(108, 192);
    ASSERT_TRUE(backend.Ok());
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& left = f.Scene.CreateObject("left", &canvas);
    left.Transform().SetAnchors({0.0f, 0.0f}, {0.5f, 1.0f});
    SceneObject& right = f.Scene.CreateObject("right", &canvas);
    right.Transform().SetAnchors({0.5f, 0.0f}, {1.0f, 1.0f});
    const std::uint32_t red = Picture::Pack(255, 0, 0);
    int repaints = 0;
    auto repaintable = std::make_shared<Picture>(2, 2, red);
    // Must fill width times height pixels, here 4. The counter is captured by reference and has to
    // outlive the picture, while the colour is copied.
    repaintable->SetRepaint(std::make_shared<const Picture::Repaint>([&repaints, red](std::uint32_t* out) {
        ++repaints;
        std::fill_n(out, 4, red);
    }));
    auto ordinary = std::make_shared<Picture>(2, 2, Picture::Pack(0, 0, 255));
    left.AddComponent<Image>().SetPicture(repaintable);
    right.AddComponent<Image>().SetPicture(ordinary);
    f.Scene.Frame();
    SceneRenderer renderer(backend.Renderer());
    renderer.Render(f.Scene);
    EXPECT_TRUE(Near(At(backend.Capture(), 20, 100), {255, 0, 0}));
    EXPECT_TRUE(Near(At(backend.Capture(), 80, 100), {0, 0, 255}));
    // Once uploaded, pixels that can be painted again are dropped from memory. The ordinary
    // picture has no other source, so it keeps its own.
    EXPECT_TRUE(repaintable->Released());
    EXPECT_FALSE(ordinary->Released());

    // Read, it is painted again: the same pixels. (Reading through a non-const picture counts
    // as writing.)
    const Picture& reading = *repaintable;
    // Reading brings the pixels back through the repaint, which is its first call: the upload had
    // used the pixels given to the constructor.
    EXPECT_EQ(reading.At(1, 1), red);
    EXPECT_EQ(repaints, 1);
    EXPECT_FALSE(repaintable->Released());
    // Copied while the pixels are present. The original is released and later overwritten, and
    // neither may show in the copy.
    const Picture copy(*repaintable);
    repaintable->ReleasePixels();
    EXPECT_TRUE(repaintable->Released());

    // Undrawn for long, the repaintable one keeps its texture; the ordinary one loses it.
    left.SetActive(false);
    right.SetActive(false);
    // Enough renders for an unused ordinary texture to be dropped. It can be uploaded again from
    // the picture's pixels, whereas losing the other would cost a repaint.
    for (int i = 0; i < 800; ++i) {
        renderer.Render(f.Scene);
    }
    EXPECT_EQ(renderer.Textures().Size(), 1u);
    left.SetActive(true);
    renderer.Render(f.Scene);
    EXPECT_TRUE(Near(At(backend.Capture(), 20, 100), {255, 0, 0}));
    EXPECT_EQ(repaints, 1) << "drawn from the texture kept";

    // Another renderer paints it again for its own texture.
    HeadlessBackend other(108, 192);
    ASSERT_TRUE(other.Ok());
    SceneRenderer second(other.Renderer());
    // Textures belong to one renderer, so this one starts with none and needs the pixels: the
    // second repaint. They are released again after the upload.
    second.Render(f.Scene);
    EXPECT_TRUE(Near(At(other.Capture(), 20, 100), {255, 0, 0}));
    EXPECT_EQ(repaints, 2);
    EXPECT_TRUE(repaintable->Released());

    // Written to, it is an ordinary picture: shown as written, never released.
    repaintable->Fill(0, 0, 2, 2, Picture::Pack(0, 255, 0));
    repaintable->Touch();
    EXPECT_FALSE(repaintable->CanRelease());
    renderer.Render(f.Scene);
    EXPECT_TRUE(Near(At(backend.Capture(), 20, 100), {0, 255, 0}));
    EXPECT_FALSE(repaintable->Released());
    EXPECT_EQ(copy.At(0, 0), red) << "a copy keeps its own pixels and repaint";

    // Once its picture is gone, a released texture goes too.
    auto passing = std::make_shared<Picture>(2, 2, red);
    passing->SetRepaint(
        std::make_shared<const Picture::Repaint>([red](std::uint32_t* out) { std::fill_n(out, 4, red); }));
    right.SetActive(true);
    right.GetComponent<Image>()->SetPicture(passing);
    renderer.Render(f.Scene);
    EXPECT_TRUE(passing->Released());
    // The local pointer still owns the replaced picture, so its texture stays and is part of the
    // count taken next. The ordinary picture has been uploaded again by then, which leaves one
    // texture that can disappear.
    right.GetComponent<Image>()->SetPicture(ordinary);
    renderer.Render(f.Scene);
    const std::size_t withPassing = renderer.Textures().Size();
    // Drops the last owner, since the image let go of the picture above. The next renders find
    // that nothing can paint this texture again and remove it.
    passing.reset();
    for (int i = 0; i < 240; ++i) {
        renderer.Render(f.Scene);
    }
    EXPECT_EQ(renderer.Textures().Size(), withPassing - 1);
}

TEST(TextRasterizer, RendersColouredTextAndWarnsOnceWithoutFont) {
    TextRasterizer text;
    if (text.HasFont(false)) {
        Picture a = text.Render("A", 64, {1.0f, 0.0f, 0.0f, 1.0f});
        EXPECT_GT(a.Width(), 20);
        EXPECT_GE(a.Height(), 64);
        int opaque = 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                std::uint32_t p = a.At(x, y);
                // Smoothed edges of a letter are partly transparent, so only fully covered pixels
                // are compared.
                if (Picture::Alpha(p) == 255) {
                    ++opaque;
                    // Red is the lowest byte and alpha the highest. With alpha masked off, pure
                    // red reads 0x0000FF.
                    EXPECT_EQ(p & 0x00FFFFFFu, 0x0000FFu) << "pure red";
                }
            }
        }
        EXPECT_GT(opaque, 100);
        // Empty text gives an empty picture rather than an error, and so does a missing font
        // below.
        EXPECT_EQ(text.Render("", 64, Color::White()).Width(), 0);
        EXPECT_GT(text.Render("\xff\xfe broken UTF-8", 5000, Color::White()).Width(), 0) << "no crash";
    }
    // In place before the rasterizer is made, so a warning is caught whether it comes from the
    // constructor or from the first Render. Two failed renders may log it once.
    Platform::LogCapture log;
    TextRasterizer missing("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_EQ(missing.Render("A", 64, Color::White()).Width(), 0);
    EXPECT_EQ(missing.Render("B", 32, Color::White()).Width(), 0);
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning, "font missing"), 1);
}

// Layout measures many texts it never draws: the measure must be the size drawing gives.
TEST(TextRasterizer, MeasureIsTheSizeOfTheDrawnText) {
    TextRasterizer text;
    if (!text.HasFont(false) || !text.HasFont(true)) {
        GTEST_SKIP() << "no font";
    }
    // Covers accents, a line break, outer spaces that must count towards the width, and bytes that
    // are not valid UTF-8.
    const char* texts[] = {"New game",   "Undo",     "12. Cascade de cartes", "Débloquez la prochaine", "W",
                           "two\nlines", " padded ", "\xff\xfe broken UTF-8"};
    for (const char* words : texts) {
        for (int height : {9, 16, 31, 64, 5000}) {
            for (bool bold : {false, true}) {
                const Picture drawn = text.Render(words, height, Color::White(), bold);
                // Exact in both directions, so a measure that rounds differently from the drawing
                // by one pixel fails.
                EXPECT_EQ(text.Measure(words, height, bold), std::make_pair(drawn.Width(), drawn.Height()))
                    << words << " at " << height << (bold ? " bold" : "");
            }
        }
    }
    EXPECT_EQ(text.Measure("", 20), std::make_pair(0, 0));
    Platform::LogCapture log;
    TextRasterizer missing("/nonexistent/font.ttf", "/nonexistent/bold.ttf");
    EXPECT_EQ(missing.Measure("A", 20), std::make_pair(0, 0));
}

TEST(PictureFile, SavesAndLoadsPngAndReportsBadFiles) {
    // The translucent pixel shows that colours are stored without being multiplied by alpha: in
    // bytes, 10 at alpha 40 would shrink to 2 and come back as about 13.
    Picture p(3, 2, Picture::Pack(10, 20, 30, 40));
    // The last pixel of a picture that is not square, so swapped sides or a wrong row length would
    // be noticed.
    p.At(2, 1) = Picture::Pack(250, 0, 0, 255);
    std::string path = std::string(TAVORINE_BINARY_DIR) + "/engine_picture_roundtrip.png";
    ASSERT_TRUE(PictureFile::Save(p, path));
    auto loaded = PictureFile::Load(path);
    ASSERT_TRUE(loaded);
    ASSERT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->At(0, 0), p.At(0, 0));
    EXPECT_EQ(loaded->At(2, 1), p.At(2, 1));
    Platform::LogCapture log;
    // This file exists but is no PNG, so it is the decoding that fails, not the opening. The save
    // after it fails on the folder, and both log one warning.
    EXPECT_FALSE(PictureFile::Load(std::string(TAVORINE_SOURCE_DIR) + "/CMakeLists.txt"));
    EXPECT_FALSE(PictureFile::Save(p, "/nonexistent/dir/x.png"));
    EXPECT_EQ(log.Count(Platform::LogLevel::Warning), 2);
}

TEST(Picture, BlendAndFillClipAndMix) {
    Picture dst(4, 4, Picture::Pack(0, 0, 255, 255));
    Picture src(2, 2, Picture::Pack(255, 0, 0, 128));
    // Just one of the four source pixels fits at this corner; the next call lies wholly outside
    // and must change nothing.
    dst.Blend(src, 3, 3);
    dst.Blend(src, -10, 0);
    std::uint32_t mixed = dst.At(3, 3);
    // Alpha 128 of 255 gives 255 * 128 / 255 = 128 red and leaves 127 of the blue. Over an opaque
    // picture the result stays opaque.
    EXPECT_NEAR(Picture::Red(mixed), 128, 1);
    EXPECT_NEAR(Picture::Blue(mixed), 127, 1);
    EXPECT_EQ(Picture::Alpha(mixed), 255);
    EXPECT_EQ(dst.At(2, 2), Picture::Pack(0, 0, 255, 255));
    // Covers -5 to 0 both ways, so after clipping only (0, 0) is left. Fill replaces pixels
    // instead of mixing them, so that one becomes fully transparent.
    dst.Fill(-5, -5, 6, 6, 0);
    EXPECT_EQ(dst.At(0, 0), 0u);
    EXPECT_NE(dst.At(1, 1), 0u);
    Picture copy(dst);
    EXPECT_NE(copy.Id(), dst.Id()) << "a copy is a separate texture";
}

// An unpainted picture paints itself when first drawn, and not at all while its image has no area
// (a card's hidden face, folded to no width): drawing it would cover no pixel.
TEST(HeadlessRender, UnpaintedPicturesArePaintedWhenFirstDrawnAndNotWhileFolded) {
    FixedScene f;
    f.Scene.GetScreen().SetSize(108, 192);
    HeadlessBackend backend(108, 192);
    ASSERT_TRUE(backend.Ok());
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& face = f.Scene.CreateObject("face", &canvas);
    // Both horizontal anchors sit at 0.5, so the anchors add no width and the size delta of zero
    // leaves none.
    face.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    face.Transform().SetSizeDelta({0.0f, 0.0f}); // no width
    const std::uint32_t red = Picture::Pack(255, 0, 0);
    int paints = 0;
    auto unpainted = std::make_shared<Picture>(
        Picture::Unpainted(2, 2, std::make_shared<const Picture::Repaint>([&paints, red](std::uint32_t* out) {
                               ++paints;
                               std::fill_n(out, 4, red);
                           })));
    // Starts out without pixels, yet its size is known, so layout can use it before anything is
    // painted.
    ASSERT_TRUE(unpainted->Released());
    EXPECT_EQ(unpainted->Width(), 2);
    face.AddComponent<Image>().SetPicture(unpainted);
    f.Scene.Frame();
    SceneRenderer renderer(backend.Renderer());
    renderer.Render(f.Scene);
    EXPECT_EQ(paints, 0);
    EXPECT_TRUE(unpainted->Released());

    face.Transform().SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f}); // turned up
    // Lays the face out with its new anchors; the renderer paints the picture only once the image
    // has an area.
    f.Scene.Frame();
    renderer.Render(f.Scene);
    EXPECT_EQ(paints, 1);
    EXPECT_TRUE(Near(At(backend.Capture(), 54, 96), {255, 0, 0}));
    EXPECT_TRUE(unpainted->Released()) << "kept as a texture only, as any repaintable picture";
}
