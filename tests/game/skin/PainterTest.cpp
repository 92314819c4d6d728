/*
 * Checks the software painter that fills paths, strokes and pictures into an Engine::Picture. A
 * Path is turned into coverage per pixel, and the colour is then blended over what the picture
 * holds, within the current clip. The tests compare single pixels with values worked out by hand,
 * and feed in shapes with infinite, NaN or empty measures.
 */
#include "content/skin/Painter.h"

#include "game/skin/PixelProbe.h"

#include <gtest/gtest.h>

#include <limits>

using Content::Painter;
using Content::Path;
using Content::PixelRect;
using namespace SkinTest;

TEST(Painter, CoverageIsExactAlongFractionalEdges) {
    // A rectangle from x 1.5 to 3.25 and y 1 to 1.75.
    const std::vector<float> c = Painter::Coverage(Path().AddRect({1.5f, 1.0f, 1.75f, 0.75f}), 5, 3);
    // Coverage is the covered width times the covered height: pixel 1 is half covered across and
    // 0.75 down, giving 0.375.
    const float expected[5] = {0.0f, 0.5f * 0.75f, 0.75f, 0.25f * 0.75f, 0.0f};
    for (int x = 0; x < 5; ++x) {
        // The result is stored row by row, 5 values to a row, so c[5 + x] is row 1 and the rows
        // above and below must stay empty.
        EXPECT_NEAR(c[5 + x], expected[x], 0.02f) << x;
        EXPECT_EQ(c[x], 0.0f);
        EXPECT_EQ(c[10 + x], 0.0f);
    }
}

TEST(Painter, OverlappingContoursOfOnePathFillOnceAndHolesStayOpen) {
    Engine::Picture p(10, 10);
    Painter painter(p);
    Path path;
    path.AddRect({0, 0, 6, 10}).AddRect({4, 0, 6, 10}); // overlap in columns 4 and 5
    painter.Fill(path, {1, 0, 0, 0.5f});
    EXPECT_EQ(At(p, 1, 5).A, At(p, 5, 5).A); // not blended twice where they overlap
    // One layer at 0.5 gives alpha 128; blending the overlap twice would give about 191.
    EXPECT_NEAR(At(p, 5, 5).A, 128, 1);
    EXPECT_EQ(At(p, 5, 5).R, 255); // straight alpha: a half-covered red is still pure red

    Engine::Picture ring(20, 20);
    Painter(ring).StrokeRoundedRect({2, 2, 16, 16}, 3, 2, {1, 1, 1, 1});
    // A stroke is an outer and an inner contour, so the middle has to stay transparent.
    EXPECT_EQ(At(ring, 10, 10).A, 0);
    EXPECT_EQ(At(ring, 10, 2).A, 255);
    EXPECT_EQ(At(ring, 0, 0).A, 0);
}

TEST(Painter, BlendsOverWhatIsThere) {
    Engine::Picture p(1, 1, Engine::Picture::Pack(0, 0, 255, 255));
    Painter(p).FillRect({0, 0, 1, 1}, {1, 0, 0, 0.25f});
    // A quarter of red over opaque blue: 0.25 * 255 is about 64 red, and 0.75 * 255 about 191 blue
    // remains.
    EXPECT_NEAR(At(p, 0, 0).R, 64, 1);
    EXPECT_NEAR(At(p, 0, 0).B, 191, 1);
    EXPECT_EQ(At(p, 0, 0).A, 255);

    Engine::Picture q(1, 1, Engine::Picture::Pack(0, 0, 255, 128));
    Painter(q).FillRect({0, 0, 1, 1}, {1, 0, 0, 0.5f});
    // Alpha adds up as 0.5 + 0.5 * 128 / 255, about 0.75, or 191.
    EXPECT_NEAR(At(q, 0, 0).A, 191, 1);
    EXPECT_NEAR(At(q, 0, 0).R, 170, 2); // two thirds of the colour comes from the new layer
}

TEST(Painter, ShapesReachingPastThePictureOrDegenerateAreClippedSafely) {
    Engine::Picture p(8, 8);
    Painter painter(p);
    painter.FillCircle({0, 0}, 100, {0, 1, 0, 1});
    EXPECT_EQ(At(p, 7, 7).G, 255);
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    Engine::Picture q(8, 8);
    Painter safe(q);
    // From here on no pixel is checked: the calls just have to return without crashing, whatever
    // the coordinates.
    safe.Fill(Path().AddPolygon({{0, 0}, {inf, 2}, {nan, 5}, {1e30f, -1e30f}, {4, 6}}), {1, 1, 1, 1});
    safe.FillRect({-1e30f, -1e30f, 2e30f, 2e30f}, {1, 1, 1, 1});
    safe.FillRect({3, 3, 0, 0}, {1, 1, 1, 1});
    safe.FillCircle({4, 4}, 1e30f, {1, 1, 1, 1});
    safe.FillCircle({4, 4}, nan, {1, 1, 1, 1});
    safe.StrokeRoundedRect({0, 0, 8, 8}, inf, 2, {1, 1, 1, 1});
    safe.Fill(Path().AddStroke({{1, 1}, {1, 1}, {nan, 2}}, 1e30f), {1, 1, 1, 1});
    // The first rectangle is the part of the source, the second the place it is drawn to.
    safe.DrawPicture(p, {0, 0, 8, 8}, {nan, 0, 8, 8});
    safe.DrawPicture(p, {0, 0, 8, 8}, {-1e20f, 0, 1e21f, 8});
    safe.DrawPicture(Engine::Picture(), {0, 0, 0, 0}, {0, 0, 8, 8});
    Painter(q).Fill(Path(), {1, 1, 1, 1});
    Engine::Picture none;
    Painter(none).FillRect({0, 0, 4, 4}, {1, 1, 1, 1});
}

TEST(Painter, DrawsPicturesScaledAndTurned) {
    Engine::Picture source(2, 1);
    source.At(0, 0) = Engine::Picture::Pack(255, 0, 0);
    source.At(1, 0) = Engine::Picture::Pack(0, 0, 255);

    Engine::Picture turned(2, 1);
    Painter(turned).DrawPicture(source, {0, 0, 2, 1}, {0, 0, 2, 1}, true);
    // Turning swaps the two ends; the loose bound leaves room for some mixing of neighbouring
    // colours.
    EXPECT_GT(At(turned, 0, 0).B, 150);
    EXPECT_GT(At(turned, 1, 0).R, 150);

    Engine::Picture wide(8, 2);
    Painter(wide).DrawPicture(source, {0, 0, 2, 1}, {0, 0, 8, 2});
    // At four times the size the outermost pixels must stay pure, with no fading towards the
    // border.
    EXPECT_EQ(At(wide, 0, 1).R, 255);
    EXPECT_EQ(At(wide, 7, 0).B, 255);
    EXPECT_EQ(At(wide, 0, 0).A, 255);

    Engine::Picture shifted(4, 4);
    // Drawn from x -1 to 1, so the red pixel falls outside and the blue one lands in column 0.
    Painter(shifted).DrawPicture(source, {0, 0, 2, 1}, {-1, 2, 2, 1});
    EXPECT_EQ(At(shifted, 0, 2).B, 255); // the part left of the picture is cut off
    EXPECT_EQ(At(shifted, 1, 2).A, 0);
}

TEST(Painter, ClipLimitsLaterPainting) {
    Engine::Picture p(10, 10);
    Painter painter(p);
    painter.ClipTo(Path().AddRect({0, 0, 5, 10}));
    painter.FillRect({0, 0, 10, 10}, {1, 1, 1, 1});
    EXPECT_EQ(At(p, 2, 5).A, 255);
    EXPECT_EQ(At(p, 7, 5).A, 0);
    // The clip stays in force until it is reset, so the same fill now reaches column 7.
    painter.ResetClip();
    painter.FillRect({0, 0, 10, 10}, {1, 1, 1, 1});
    EXPECT_EQ(At(p, 7, 5).A, 255);
}
