// Quads far larger than a card: full-window pictures, upright and turned, a quad larger than the
// window, perspective quads, and the rectangle and piece arithmetic behind them. SDL's software
// rasteriser used to crash on such textured triangles.

#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/render/HeadlessBackend.h"
#include "engine/render/PictureFile.h"
#include "engine/render/QuadSplitter.h"
#include "engine/render/RectangleCopy.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

using namespace Engine;
using EngineTest::FixedScene;

namespace {

// Size of the headless target and of the clipping window in most tests here; sample positions are
// derived from it.
constexpr int WIDTH = 1080;
constexpr int HEIGHT = 1920;

// Signed ints, so that Near can subtract channels without wrapping round.
struct Rgb {
    int R, G, B;
};
const Rgb RED{255, 0, 0};
const Rgb GREEN{0, 255, 0};
const Rgb BLUE{0, 0, 255};
const Rgb YELLOW{255, 255, 0};

// Channels of a captured pixel at (x, y) in world coordinates (origin bottom left).
Rgb At(const Picture& frame, float x, float y) {
    int column = std::clamp(static_cast<int>(x), 0, frame.Width() - 1);
    // Pictures store rows from the top while y counts from the bottom: with 1920 rows, y = 3 is
    // row 1916. Clamping keeps samples outside the frame on its edge pixels.
    int row = std::clamp(frame.Height() - 1 - static_cast<int>(y), 0, frame.Height() - 1);
    std::uint32_t p = frame.At(column, row);
    return {Picture::Red(p), Picture::Green(p), Picture::Blue(p)};
}
::testing::AssertionResult Near(Rgb got, Rgb want, int tolerance = 8) {
    // Each channel has its own allowance, so a small rounding difference passes but a wrong
    // quarter, off by 255 in some channel, does not.
    if (std::abs(got.R - want.R) <= tolerance && std::abs(got.G - want.G) <= tolerance &&
        std::abs(got.B - want.B) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << got.R << ", " << got.G << ", " << got.B << ") want ("
                                         << want.R << ", " << want.G << ", " << want.B << ")";
}

// A picture in quarters: red top left, green top right, blue bottom left, yellow bottom right.
std::shared_ptr<Picture> Quarters(int width, int height) {
    // Yellow fills everything first and the other three quarters are painted over it. With an odd
    // size the spare column and row go to the right and bottom quarters.
    auto p = std::make_shared<Picture>(width, height, Picture::Pack(255, 255, 0));
    int halfW = width / 2;
    int halfH = height / 2;
    p->Fill(0, 0, halfW, halfH, Picture::Pack(255, 0, 0));
    p->Fill(halfW, 0, width - halfW, halfH, Picture::Pack(0, 255, 0));
    p->Fill(0, halfH, halfW, height - halfH, Picture::Pack(0, 0, 255));
    p->Touch();
    return p;
}

// A rectangle centred at (x, y) in its canvas, turned counter-clockwise by `degrees`.
SceneObject& Centred(FixedScene& f, SceneObject& canvas, const char* name, Vector2 at, Vector2 size,
                     float degrees, Vector2 scale = Vector2::One()) {
    SceneObject& o = f.MakeRect(canvas, name, 0, 0, size.X, size.Y);
    // With the pivot in the middle, the anchored position is the rectangle's centre, and turning
    // or mirroring leaves that centre in place.
    o.Transform().SetPivot({0.5f, 0.5f});
    o.Transform().SetAnchoredPosition(at);
    o.Transform().SetLocalRotation(degrees);
    o.Transform().SetLocalScale(scale);
    return o;
}

// The world point at (right, up) from `centre` along axes turned counter-clockwise by `degrees`.
Vector2 Along(Vector2 centre, float degrees, float right, float up) {
    // A plain rotation with y up: at 90 degrees one step right becomes one step up.
    float r = degrees * std::numbers::pi_v<float> / 180.0f;
    return {centre.X + right * std::cos(r) - up * std::sin(r),
            centre.Y + right * std::sin(r) + up * std::cos(r)};
}

// One quad with fixed world corners and texture coordinates: a perspective card, say.
class FixedQuad final : public Graphic {
public:
    // Owned here, while BuildQuad hands out a bare pointer, so this component has to outlive the
    // quads it fills.
    std::shared_ptr<Picture> Texture;
    Vector2 Corners[4];
    // Corners run bottom left, top left, top right, bottom right. v grows downwards in the
    // picture, so the bottom corners have v = 1.
    Vector2 Uv[4] = {{0.0f, 1.0f}, {0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}};
    // The corners are already in world coordinates, so neither the object's transform nor the
    // render context takes part.
    bool BuildQuad(GraphicQuad& out, const RenderContext&) override {
        out.Texture = Texture.get();
        out.Tint = DrawnTint();
        for (int i = 0; i < 4; ++i) {
            out.Corners[i] = Corners[i];
            out.Uv[i] = Uv[i];
        }
        return true;
    }
};

std::string OutputPath(const std::string& name) {
    return std::string(TAVORINE_BINARY_DIR) + "/" + name;
}

} // namespace

// Draws the four-colour picture at sizes from the window up to 40000 pixels and looks for each
// colour on its own side of the centre, so a lost, shifted or wrongly turned picture shows up.
TEST(LargeQuads, FullWindowPicturesAndOversizedQuadsDrawWithTheirPicture) {
    // The headless backend has to work without a display. The change lasts for the rest of the
    // process.
    unsetenv("DISPLAY");
    struct Case {
        const char* Name;
        int PictureSize;
        Vector2 Size;
        float Degrees;
        Vector2 Centre = {WIDTH / 2.0f, HEIGHT / 2.0f};
    };
    // The 4 x 4 picture stretched to 40000 gives texels of 10000 pixels, against about 47 pixels
    // for 64 texels over 3000.
    const Case cases[] = {
        {"window_270_upright", 270, {WIDTH, HEIGHT}, 0.0f},
        {"window_270_turned", 270, {WIDTH, HEIGHT}, 30.0f},
        {"window_1024_upright", 1024, {WIDTH, HEIGHT}, 0.0f},
        {"window_1024_turned", 1024, {WIDTH, HEIGHT}, 30.0f},
        {"square_3000_64", 64, {3000, 3000}, 0.0f},
        {"square_3000_64_turned", 64, {3000, 3000}, 30.0f},
        {"square_3000_64_aside", 64, {3000, 3000}, -50.0f, {250, 500}},
        // Texels larger than the window: drawn in pieces rather than scaled through a huge copy.
        {"square_40000_4", 4, {40000, 40000}, 0.0f},
        {"square_40000_4_turned", 4, {40000, 40000}, 20.0f},
    };
    HeadlessBackend backend(WIDTH, HEIGHT);
    ASSERT_TRUE(backend.Ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FixedScene f;
        SceneObject& canvas = f.MakeCanvas();
        SceneObject& felt = f.Scene.CreateObject("felt", &canvas);
        felt.Transform().StretchToParent();
        // A black ground under the picture, so that places the picture does not cover read as (0,
        // 0, 0).
        felt.AddComponent<Image>().SetTint({0.0f, 0.0f, 0.0f, 1.0f});
        const Vector2 centre = c.Centre;
        SceneObject& big = Centred(f, canvas, "big", centre, c.Size, c.Degrees);
        big.AddComponent<Image>().SetPicture(Quarters(c.PictureSize, c.PictureSize));
        f.Scene.Frame();

        SceneRenderer renderer(backend.Renderer());
        renderer.Render(f.Scene);
        Picture frame = backend.Capture();
        ASSERT_EQ(frame.Width(), WIDTH);
        EXPECT_TRUE(PictureFile::Save(frame, OutputPath(std::string("engine_large_") + c.Name + ".png")));
        // Around the centre, each quarter where the picture's axes put it.
        EXPECT_TRUE(Near(
            At(frame, Along(centre, c.Degrees, -150, 150).X, Along(centre, c.Degrees, -150, 150).Y), RED));
        EXPECT_TRUE(Near(
            At(frame, Along(centre, c.Degrees, 150, 150).X, Along(centre, c.Degrees, 150, 150).Y), GREEN));
        EXPECT_TRUE(Near(
            At(frame, Along(centre, c.Degrees, -150, -150).X, Along(centre, c.Degrees, -150, -150).Y), BLUE));
        EXPECT_TRUE(Near(
            At(frame, Along(centre, c.Degrees, 150, -150).X, Along(centre, c.Degrees, 150, -150).Y), YELLOW));
        // Upright, each case covers the whole window, so the picture's top left and bottom right
        // colours must reach the window's corners.
        if (c.Degrees == 0.0f) {
            EXPECT_TRUE(Near(At(frame, 3, HEIGHT - 3), RED)) << "the picture reaches the window's corners";
            EXPECT_TRUE(Near(At(frame, WIDTH - 3, 3), YELLOW));
        } else if (c.Size.X == WIDTH && c.Centre.X == WIDTH / 2.0f) {
            // Turned, the window-sized picture leaves the felt showing in the window's corners.
            EXPECT_TRUE(Near(At(frame, 3, 3), {0, 0, 0}));
            EXPECT_TRUE(Near(At(frame, WIDTH - 3, HEIGHT - 3), {0, 0, 0}));
        }
    }
}

// Lays a half-transparent, enormous quad over a trapezoid, checks the blended colours, then hides
// the upper quad and checks the trapezoid by itself.
TEST(LargeQuads, PerspectiveQuadsAreDrawnInPiecesEvenFarBeyondTheWindow) {
    unsetenv("DISPLAY");
    HeadlessBackend backend(WIDTH, HEIGHT);
    ASSERT_TRUE(backend.Ok());
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    // A card seen from below: wide at the bottom of the window, narrower at the top.
    SceneObject& near = f.Scene.CreateObject("near", &canvas);
    auto& card = near.AddComponent<FixedQuad>();
    card.Texture = Quarters(1024, 1024);
    card.Corners[0] = {-200, 0};
    card.Corners[1] = {140, HEIGHT};
    card.Corners[2] = {WIDTH - 140, HEIGHT};
    card.Corners[3] = {WIDTH + 200, 0};
    // A card so close that its corners project millions of pixels away, its middle two million
    // pixels below and left of the window: the window shows its top-right quarter.
    SceneObject& huge = f.Scene.CreateObject("huge", &canvas);
    auto& close = huge.AddComponent<FixedQuad>();
    close.Texture = Quarters(64, 64);
    close.Corners[0] = {-2.2e7f, -2.2e7f};
    close.Corners[1] = {-2.2e7f, 1.8e7f};
    // The top edge rises from 1.8e7 to 1.9e7, so this quad is no parallelogram and cannot be drawn
    // as one rectangle copy.
    close.Corners[2] = {1.8e7f, 1.9e7f};
    close.Corners[3] = {1.8e7f, -2.2e7f};
    close.SetTint({1.0f, 1.0f, 1.0f, 0.5f});
    f.Scene.Frame();

    SceneRenderer renderer(backend.Renderer());
    renderer.Render(f.Scene);
    Picture frame = backend.Capture();
    EXPECT_TRUE(PictureFile::Save(frame, OutputPath("engine_large_perspective.png")));
    // The huge card, half transparent, mixes its green with the near card's colours.
    Rgb top = At(frame, WIDTH / 2.0f - 200, HEIGHT - 300); // near card: red, huge: green
    // Half green over red gives (0.5 * 255, 0.5 * 255, 0), about (128, 128, 0). Over yellow, as
    // below, green stays at 255 and only red is halved.
    EXPECT_TRUE(Near(top, {128, 128, 0}, 12));
    Rgb bottom = At(frame, WIDTH / 2.0f + 200, 300); // near card: yellow, huge: green
    EXPECT_TRUE(Near(bottom, {128, 255, 0}, 12));

    // Alpha 0 takes the huge card out of the result. The same renderer draws again with no Frame()
    // in between, so Render itself has to pick up the new tint.
    close.SetTint({1.0f, 1.0f, 1.0f, 0.0f});
    renderer.Render(f.Scene);
    frame = backend.Capture();
    EXPECT_TRUE(Near(At(frame, WIDTH / 2.0f - 200, HEIGHT - 300), RED));
    EXPECT_TRUE(Near(At(frame, WIDTH / 2.0f + 200, HEIGHT - 300), GREEN));
    EXPECT_TRUE(Near(At(frame, WIDTH / 2.0f - 200, 300), BLUE));
    EXPECT_TRUE(Near(At(frame, WIDTH / 2.0f + 200, 300), YELLOW));
    // At y = 1910 the left edge of the trapezoid is near x = 138, so x = 10 shows the bare
    // background.
    EXPECT_TRUE(Near(At(frame, 10, HEIGHT - 10), {0, 0, 0})) << "outside the trapezoid";
}

// A turned or mirrored picture must show where its quad puts it: compared with the picture
// sampled exactly at pixel centres, every pixel's colour lies within the colours around it (two
// pixels at most, SDL's software scaling and turning round to whole pixels), and for all but a
// few edge pixels within one pixel.
TEST(LargeQuads, TurnedAndMirroredCopiesShowThePictureWhereItsQuadIs) {
    // The target is large enough for every case: the largest, 160 x 300 turned by 45 degrees,
    // spans about 325 pixels, so nothing is clipped.
    constexpr int SIZE = 400;
    constexpr int PICTURE_WIDTH = 160;
    constexpr int PICTURE_HEIGHT = 200;
    struct Case {
        const char* Name;
        float Degrees;
        Vector2 Scale;
    };
    const Case cases[] = {
        {"turned_30", 30.0f, {1, 1}},           {"turned_-120", -120.0f, {1, 1}},
        {"quarter_turn", 90.0f, {1, 1}},        {"half_turn", 180.0f, {1, 1}},
        {"mirrored_across", 0.0f, {-1, 1}},     {"mirrored_up", 0.0f, {1, -1}},
        {"mirrored_turned", 45.0f, {-1, 1.5f}}, {"both_mirrored", 10.0f, {-1, -1}},
    };
    auto picture = Quarters(PICTURE_WIDTH, PICTURE_HEIGHT);
    HeadlessBackend backend(SIZE, SIZE);
    ASSERT_TRUE(backend.Ok());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        FixedScene f;
        // Screen and reference resolution are both set to SIZE, which makes one canvas unit one
        // pixel of the target.
        f.Scene.GetScreen().SetSize(SIZE, SIZE);
        SceneObject& canvas = f.MakeCanvas();
        canvas.GetComponent<Canvas>()->SetReferenceResolution({SIZE, SIZE});
        SceneObject& o = Centred(f, canvas, "turned", {SIZE / 2.0f, SIZE / 2.0f},
                                 {PICTURE_WIDTH, PICTURE_HEIGHT}, c.Degrees, c.Scale);
        auto& image = o.AddComponent<Image>();
        image.SetPicture(picture);
        f.Scene.Frame();
        SceneRenderer renderer(backend.Renderer());
        renderer.Render(f.Scene);
        Picture got = backend.Capture();

        // The exact picture: each pixel centre mapped back into the quad.
        GraphicQuad quad;
        ASSERT_TRUE(image.BuildQuad(quad, RenderContext{}));
        const Vector2 origin = quad.Corners[1]; // the picture's top left
        const Vector2 across = quad.Corners[2] - origin;
        const Vector2 down = quad.Corners[0] - origin;
        // Solves p = u * across + v * down for u and v. Upright, across is (160, 0), down is (0,
        // -200) and det is -32000; p = (80, -50) gives u = 0.5 and v = 0.25, picture pixel (80,
        // 50). A mirrored quad changes the sign of det, and the division cancels it.
        const float det = across.X * down.Y - across.Y * down.X;
        // Pixels the quad does not reach stay black, as the drawn frame must be there too.
        Picture want(SIZE, SIZE, Picture::Pack(0, 0, 0));
        for (int y = 0; y < SIZE; ++y) {
            for (int x = 0; x < SIZE; ++x) {
                // Row y counts from the top, so its centre is at world height SIZE - (y + 0.5):
                // row 0 is at 399.5.
                const Vector2 p = Vector2(x + 0.5f, SIZE - (y + 0.5f)) - origin;
                const float u = (p.X * down.Y - p.Y * down.X) / det;
                const float v = (across.X * p.Y - across.Y * p.X) / det;
                // The upper bounds are exclusive because u = 1 would index the column just past
                // the picture.
                if (u >= 0 && u < 1 && v >= 0 && v < 1) {
                    want.At(x, y) = picture->At(static_cast<int>(u * PICTURE_WIDTH),
                                                static_cast<int>(v * PICTURE_HEIGHT));
                }
            }
        }
        // Pixels of `a` whose colour lies outside the colours of `b` within `radius`.
        auto unlike = [](const Picture& a, const Picture& b, int radius) {
            int count = 0;
            // A border of `radius` pixels is left out so that the neighbourhood in `b` never
            // reaches outside the picture.
            for (int y = radius; y < SIZE - radius; ++y) {
                for (int x = radius; x < SIZE - radius; ++x) {
                    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
                    for (int dy = -radius; dy <= radius; ++dy) {
                        for (int dx = -radius; dx <= radius; ++dx) {
                            std::uint32_t q = b.At(x + dx, y + dy);
                            const int channels[3] = {Picture::Red(q), Picture::Green(q), Picture::Blue(q)};
                            for (int k = 0; k < 3; ++k) {
                                low[k] = std::min(low[k], channels[k]);
                                high[k] = std::max(high[k], channels[k]);
                            }
                        }
                    }
                    std::uint32_t p = a.At(x, y);
                    const int channels[3] = {Picture::Red(p), Picture::Green(p), Picture::Blue(p)};
                    for (int k = 0; k < 3; ++k) {
                        // Inside one quarter the range is a single colour, so another colour
                        // counts. Across a red and green border both channels range from 0 to 255,
                        // and blends of the two pass.
                        if (channels[k] < low[k] - 8 || channels[k] > high[k] + 8) {
                            ++count;
                            // A pixel counts once, however many of its channels are off.
                            break;
                        }
                    }
                }
            }
            return count;
        };
        EXPECT_EQ(unlike(got, want, 2), 0) << "drawn pixels more than two pixels from their place";
        EXPECT_EQ(unlike(want, got, 2), 0) << "picture pixels missing within two pixels";
        // One in a hundred of the picture's pixels: 160 * 200 / 100 = 320.
        const int fewEdgePixels = PICTURE_WIDTH * PICTURE_HEIGHT / 100;
        EXPECT_LT(unlike(got, want, 1), fewEdgePixels);
        EXPECT_LT(unlike(want, got, 1), fewEdgePixels);
        // HasFailure() covers the whole test so far, so once a case has failed the later cases
        // save their pictures as well.
        if (HasFailure()) {
            PictureFile::Save(got, OutputPath(std::string("engine_copy_") + c.Name + ".png"));
            PictureFile::Save(want, OutputPath(std::string("engine_exact_") + c.Name + ".png"));
        }
    }
}

// Builds quads from a known turn and scale, checks the angle and flips found for them, then
// replays those to see that they put the texture's corners back where they were.
TEST(RectangleCopy, DescribesTurnsAndMirrorsTheWayTheRendererDrawsThem) {
    struct Case {
        float Degrees; // clockwise on screen
        float ScaleX, ScaleY;
        double Angle; // expected
        bool FlipH, FlipV;
    };
    // One placement can be described in several ways, and these fix which is expected. Mirroring
    // both ways is a half turn without flips. At 170 degrees a vertical flip equals a horizontal
    // flip at 170 - 180 = -10 degrees, the smaller turn.
    const Case cases[] = {
        {0, 1, 1, 0, false, false},     {30, 1, 1, 30, false, false},     {-135, 1, 1, -135, false, false},
        {90, 1, 1, 90, false, false},   {180, 1, 1, 180, false, false},   {0, -1, 1, 0, true, false},
        {0, 1, -1, 0, false, true},     {0, -1, -1, 180, false, false},   {40, -2, 1, 40, true, false},
        {170, 1, -1, -10, true, false}, {0.0004f, 1, 1, 0, false, false},
    };
    const float w = 300, h = 200;
    const Vector2 centre{500, 600};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Degrees << " degrees, scale " << c.ScaleX << ", " << c.ScaleY);
        // Screen corners (y down) of the picture's top left, top right and bottom left.
        float r = c.Degrees * std::numbers::pi_v<float> / 180.0f;
        // `right` and `down` run from -0.5 to 0.5 across the picture. Scale is applied before the
        // turn, and with y down a positive angle turns clockwise.
        auto screen = [&](float right, float down) {
            float x = right * w * c.ScaleX, y = down * h * c.ScaleY;
            return Vector2{centre.X + x * std::cos(r) - y * std::sin(r),
                           centre.Y + x * std::sin(r) + y * std::cos(r)};
        };
        ScreenQuad quad;
        quad.Points[0] = screen(-0.5f, 0.5f);
        quad.Points[1] = screen(-0.5f, -0.5f);
        quad.Points[2] = screen(0.5f, -0.5f);
        quad.Points[3] = screen(0.5f, 0.5f);
        quad.Uv[0] = {0, 1};
        quad.Uv[1] = {0, 0};
        quad.Uv[2] = {1, 0};
        quad.Uv[3] = {1, 1};
        RectangleCopy copy;
        ASSERT_TRUE(RectangleCopy::FromQuad(quad, 30, 20, copy));
        EXPECT_NEAR(copy.Angle, c.Angle, 1e-3);
        EXPECT_EQ(copy.FlipHorizontal, c.FlipH);
        EXPECT_EQ(copy.FlipVertical, c.FlipV);
        EXPECT_EQ(copy.SourceWidth, 30);
        // Where a renderer puts the texture's corners: flipped in the target, turned about its centre.
        auto drawn = [&](float u, float v) {
            // Flips come before the turn; the other way round, a flipped and turned copy would
            // land elsewhere.
            float a = static_cast<float>(copy.Angle) * std::numbers::pi_v<float> / 180.0f;
            float x = ((copy.FlipHorizontal ? 1 - u : u) - 0.5f) * copy.Target.Width;
            float y = ((copy.FlipVertical ? 1 - v : v) - 0.5f) * copy.Target.Height;
            Vector2 middle = copy.Target.Center();
            return Vector2{middle.X + x * std::cos(a) - y * std::sin(a),
                           middle.Y + x * std::sin(a) + y * std::cos(a)};
        };
        // Three corners are enough, since they fix the fourth corner of a rectangle.
        EXPECT_LT(Vector2::Distance(drawn(0, 0), quad.Points[1]), 0.1f);
        EXPECT_LT(Vector2::Distance(drawn(1, 0), quad.Points[2]), 0.1f);
        EXPECT_LT(Vector2::Distance(drawn(0, 1), quad.Points[0]), 0.1f);
    }

    ScreenQuad upright;
    upright.Points[0] = {0, 200};
    upright.Points[1] = {0, 0};
    upright.Points[2] = {300, 0};
    upright.Points[3] = {300, 200};
    upright.Uv[0] = {0, 1};
    upright.Uv[1] = {0, 0};
    upright.Uv[2] = {1, 0};
    upright.Uv[3] = {1, 1};
    RectangleCopy copy;
    // The accepted baseline. Each quad below changes one thing about it, so a refusal can be put
    // down to that change.
    ASSERT_TRUE(RectangleCopy::FromQuad(upright, 30, 20, copy));
    EXPECT_TRUE(copy.Upright());
    EXPECT_EQ(copy.Target, (Rect{0, 0, 300, 200}));
    ScreenQuad sheared = upright;
    // Both top corners move by 5: opposite sides stay parallel but the angles are no longer right
    // angles.
    sheared.Points[1].X += 5;
    sheared.Points[2].X += 5;
    EXPECT_FALSE(RectangleCopy::FromQuad(sheared, 30, 20, copy)) << "a parallelogram";
    ScreenQuad trapezoid = upright;
    // Only one top corner moves, so the left and right sides are no longer parallel.
    trapezoid.Points[1].X += 5;
    EXPECT_FALSE(RectangleCopy::FromQuad(trapezoid, 30, 20, copy)) << "perspective";
    ScreenQuad halfTexel = upright;
    // 0.51 * 30 = 15.3 texels, which is no whole number of columns; the 0.5 used further down
    // gives exactly 15.
    halfTexel.Uv[2].X = halfTexel.Uv[3].X = 0.51f;
    EXPECT_FALSE(RectangleCopy::FromQuad(halfTexel, 30, 20, copy)) << "cuts a texel";
    ScreenQuad turnedTexture = upright;
    // Moves each coordinate one corner along, so that v instead of u changes along the top edge.
    std::rotate(turnedTexture.Uv, turnedTexture.Uv + 1, turnedTexture.Uv + 4);
    EXPECT_FALSE(RectangleCopy::FromQuad(turnedTexture, 30, 20, copy)) << "texture turned inside the quad";
    ScreenQuad tiny = upright;
    tiny.Points[2].X = tiny.Points[3].X = 0.0f;
    EXPECT_FALSE(RectangleCopy::FromQuad(tiny, 30, 20, copy)) << "no width";
    halfTexel.Uv[2].X = halfTexel.Uv[3].X = 0.5f;
    ASSERT_TRUE(RectangleCopy::FromQuad(halfTexel, 30, 20, copy)) << "half the texture, whole texels";
    EXPECT_EQ(copy.SourceWidth, 15);
}

// Clipping drops texels that cannot show, yet the kept ones must neither move nor change size, and
// the visible area must stay covered.
TEST(RectangleCopy, ClipsToTheTexelsThatCanShow) {
    const Rect window{0, 0, WIDTH, HEIGHT};
    // 3000 x 3000 pixels of a 64 x 64 texture over the window, centred or off to its top left,
    // turned or not.
    struct Case {
        float Degrees;
        Vector2 Centre;
    };
    for (const Case& c :
         {Case{0, {540, 960}}, Case{30, {540, 960}}, Case{0, {100, 300}}, Case{-50, {-200, 400}}}) {
        SCOPED_TRACE(testing::Message() << c.Degrees << " degrees at " << c.Centre.ToString());
        float r = c.Degrees * std::numbers::pi_v<float> / 180.0f;
        auto screen = [&](float right, float down) {
            float x = right * 3000, y = down * 3000;
            return Vector2{c.Centre.X + x * std::cos(r) - y * std::sin(r),
                           c.Centre.Y + x * std::sin(r) + y * std::cos(r)};
        };
        ScreenQuad quad;
        quad.Points[0] = screen(-0.5f, 0.5f);
        quad.Points[1] = screen(-0.5f, -0.5f);
        quad.Points[2] = screen(0.5f, -0.5f);
        quad.Points[3] = screen(0.5f, 0.5f);
        quad.Uv[0] = {0, 1};
        quad.Uv[1] = {0, 0};
        quad.Uv[2] = {1, 0};
        quad.Uv[3] = {1, 1};
        RectangleCopy copy;
        ASSERT_TRUE(RectangleCopy::FromQuad(quad, 64, 64, copy));
        ASSERT_TRUE(copy.ClipTo(window));
        // Upright and centred, the quad spans -960 to 2040, so the window sees only columns 20 to
        // 43 of the 64.
        EXPECT_LT(copy.SourceWidth, 64);
        // The kept texels sit where they sat in the whole quad.
        const float texel = 3000.0f / 64.0f;
        EXPECT_NEAR(copy.Target.Width, copy.SourceWidth * texel, 0.01f);
        // Turns the middle of the kept texels into a position within the whole quad. Columns 20 to
        // 43 have their middle at 32 / 64 - 0.5 = 0, the quad's centre.
        Vector2 keptCentre = screen((copy.SourceX + copy.SourceWidth * 0.5f) / 64.0f - 0.5f,
                                    (copy.SourceY + copy.SourceHeight * 0.5f) / 64.0f - 0.5f);
        EXPECT_LT(Vector2::Distance(copy.Target.Center(), keptCentre), 0.05f);
        // And they still cover the window wherever the whole quad did.
        Rect e = copy.Extent();
        Rect whole;
        // ClipTo has changed `copy` in place, so the full extent comes from a second, unclipped
        // copy.
        RectangleCopy uncut;
        ASSERT_TRUE(RectangleCopy::FromQuad(quad, 64, 64, uncut));
        whole = uncut.Extent();
        // The kept part may stick out past the window, because whole texels are kept, but it must
        // not stop short of the visible part.
        EXPECT_LE(e.XMin(), std::max(whole.XMin(), 0.0f));
        EXPECT_LE(e.YMin(), std::max(whole.YMin(), 0.0f));
        EXPECT_GE(e.XMax(), std::min(whole.XMax(), static_cast<float>(WIDTH)));
        EXPECT_GE(e.YMax(), std::min(whole.YMax(), static_cast<float>(HEIGHT)));
    }
    ScreenQuad away;
    away.Points[0] = {2000, 200};
    away.Points[1] = {2000, 0};
    away.Points[2] = {2300, 0};
    away.Points[3] = {2300, 200};
    away.Uv[0] = {0, 1};
    away.Uv[1] = {0, 0};
    away.Uv[2] = {1, 0};
    away.Uv[3] = {1, 1};
    RectangleCopy copy;
    // Lying outside the window does not stop FromQuad; it is ClipTo that reports nothing is left.
    ASSERT_TRUE(RectangleCopy::FromQuad(away, 30, 20, copy));
    EXPECT_FALSE(copy.ClipTo(window)) << "nothing to draw";
}

// Splits quads that are too big to draw whole, and checks that the pieces fit, stay limited in
// number, cover the visible part and keep the texture in place.
TEST(QuadSplitter, PiecesFitTheRasteriserMapTheTextureAndSkipWhatIsOutside) {
    const Rect window{0, 0, WIDTH, HEIGHT};
    struct Case {
        const char* Name;
        Vector2 Points[4];
        // Texture width and height alike; 0 stands for a quad drawn without a texture.
        int Texels;
    };
    const Case cases[] = {
        {"window, 4096 texels", {{0, HEIGHT}, {0, 0}, {WIDTH, 0}, {WIDTH, HEIGHT}}, 4096},
        {"turned parallelogram, 1024 texels", {{-300, 1500}, {200, -400}, {1500, 100}, {1000, 2000}}, 1024},
        {"3000 square, 64 texels", {{-960, 2460}, {-960, -540}, {2040, -540}, {2040, 2460}}, 64},
        {"far corners, solid", {{-1e9f, 1e9f}, {-1e9f, -1e9f}, {2e9f, -1e9f}, {2e9f, 1e9f}}, 0},
        {"far corners, 256 texels",
         {{-3e37f, 3e37f}, {-3e37f, -3e37f}, {3e37f, -3e37f}, {3e37f, 3e37f}},
         256},
    };
    QuadSplitter splitter;
    std::vector<ScreenQuad> pieces;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        ScreenQuad quad;
        for (int i = 0; i < 4; ++i) {
            quad.Points[i] = c.Points[i];
        }
        quad.Uv[0] = {0, 1};
        quad.Uv[1] = {0, 0};
        quad.Uv[2] = {1, 0};
        quad.Uv[3] = {1, 1};
        // Makes sure that the case really needs splitting.
        EXPECT_FALSE(QuadSplitter::Fits(quad, c.Texels, c.Texels));
        pieces.clear();
        splitter.Split(quad, c.Texels, c.Texels, window, pieces);
        ASSERT_FALSE(pieces.empty());
        // The number of pieces has to stay limited even for corners 1e9 or 3e37 away, so area
        // outside the window must not be cut into pieces.
        EXPECT_LT(pieces.size(), 5000u);
        for (const ScreenQuad& piece : pieces) {
            ASSERT_TRUE(QuadSplitter::Fits(piece, c.Texels, c.Texels));
        }
        // Near 3e37 neighbouring floats are about 2.5e30 apart. The 1e9 corners, with steps of 64,
        // are still sampled.
        if (std::abs(c.Points[0].X) > 1e10f) {
            continue; // no float places such corners to a pixel
        }
        // Every sampled window pixel inside the quad lies in a piece, with the texture coordinate
        // the whole (affine) quad gives it.
        const Vector2 origin = quad.Points[1];
        const Vector2 across = quad.Points[2] - origin;
        const Vector2 down = quad.Points[0] - origin;
        // Worked in double because products of corners this far out lose too many digits in float.
        const double det = static_cast<double>(across.X) * down.Y - static_cast<double>(across.Y) * down.X;
        int sampled = 0;
        // A grid of 20 rows by 13 columns of pixel centres, 260 points when the quad fills the
        // window.
        for (float y = 7.5f; y < HEIGHT; y += 97.0f) {
            for (float x = 3.5f; x < WIDTH; x += 89.0f) {
                const double px = x - static_cast<double>(origin.X), py = y - static_cast<double>(origin.Y);
                // For the 3000 square the origin is (-960, -540), so pixel (3.5, 7.5) has u =
                // 963.5 / 3000 = 0.321 and v = 547.5 / 3000 = 0.1825.
                const double u = (px * down.Y - py * down.X) / det;
                const double v = (across.X * py - across.Y * px) / det;
                if (u < 0 || u > 1 || v < 0 || v > 1) {
                    continue;
                }
                ++sampled;
                bool found = false;
                // The search does not stop at the first hit: where pieces share an edge, each one
                // holding the point has to give the same texture coordinate.
                for (const ScreenQuad& piece : pieces) {
                    // Barycentric coordinates in the piece's triangles (0, 1, 2) and (0, 2, 3).
                    const int triangles[2][3] = {{0, 1, 2}, {0, 2, 3}};
                    for (const auto& tri : triangles) {
                        const Vector2 a = piece.Points[tri[0]], b = piece.Points[tri[1]],
                                      d = piece.Points[tri[2]];
                        const double area = (static_cast<double>(b.X) - a.X) * (d.Y - a.Y) -
                                            (static_cast<double>(b.Y) - a.Y) * (d.X - a.X);
                        // A triangle without area covers nothing and would cause a division by
                        // zero below.
                        if (std::abs(area) < 1e-9) {
                            continue;
                        }
                        // Weights of the corners: with a = (0, 0), b = (10, 0), d = (0, 10) and
                        // the point (2, 3), wb = 0.2, wd = 0.3 and wa = 0.5.
                        const double wb = ((x - a.X) * (d.Y - a.Y) - (y - a.Y) * (d.X - a.X)) / area;
                        const double wd = ((b.X - a.X) * (y - a.Y) - (b.Y - a.Y) * (x - a.X)) / area;
                        const double wa = 1.0 - wb - wd;
                        // The small allowance keeps a point on a shared edge from being refused by
                        // both neighbours through rounding.
                        if (wa < -1e-6 || wb < -1e-6 || wd < -1e-6) {
                            continue;
                        }
                        found = true;
                        const double pu =
                            wa * piece.Uv[tri[0]].X + wb * piece.Uv[tri[1]].X + wd * piece.Uv[tri[2]].X;
                        const double pv =
                            wa * piece.Uv[tri[0]].Y + wb * piece.Uv[tri[1]].Y + wd * piece.Uv[tri[2]].Y;
                        EXPECT_NEAR(pu, u, 1e-3);
                        EXPECT_NEAR(pv, v, 1e-3);
                    }
                }
                EXPECT_TRUE(found) << "(" << x << ", " << y << ") is not drawn";
            }
        }
        // Guards against passing with hardly a point checked, should the quad miss most of the
        // grid.
        EXPECT_GT(sampled, 20);
    }
    ScreenQuad away;
    away.Points[0] = {2000, 200};
    away.Points[1] = {2000, 0};
    away.Points[2] = {2300, 0};
    away.Points[3] = {2300, 200};
    // Emptied first, since pieces of the last case would otherwise still be in the list.
    pieces.clear();
    splitter.Split(away, 4096, 4096, window, pieces);
    EXPECT_TRUE(pieces.empty()) << "outside the window";
}
