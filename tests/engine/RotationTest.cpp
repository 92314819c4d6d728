/*
 * Checks the rotation maths and the transforms built on it. Quaternions made from angles are
 * compared with the matrix built from the same angles, then composed, undone and blended, and the
 * vector stepping helpers are checked beside them. The last two tests carry the same rules into
 * scene objects: flat rectangles that hold a single turn about z, and stage places with a full
 * rotation. Angles are in degrees, and in a product the right-hand rotation acts first.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/math/Affine3D.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/stage/Transform3D.h"

using namespace Engine;
using EngineTest::FixedScene;

namespace {
void ExpectNear(Vector3 got, Vector3 want, const char* what, float tolerance = 1e-3f) {
    EXPECT_NEAR(got.X, want.X, tolerance) << what;
    EXPECT_NEAR(got.Y, want.Y, tolerance) << what;
    EXPECT_NEAR(got.Z, want.Z, tolerance) << what;
}
// Compares by the angle between the two rotations and not by component, because q and -q describe
// the same turn.
void ExpectSameRotation(const Quaternion& got, const Quaternion& want, const char* what) {
    EXPECT_LT(Quaternion::Angle(got, want), 0.01f) << what;
}
} // namespace

// The quaternion of a set of angles turns points exactly as the transforms' own matrix does, and
// reads back as the same angles.
TEST(Rotation, EulerAnglesMatchTheTransformMatrixAndReadBack) {
    const Vector3 cases[] = {{0, 0, 0},      {0, 0, 90},      {0, 90, 0},    {90, 0, 0},     {10, 20, 30},
                             {-45, 170, -5}, {30, -120, 150}, {89.5f, 0, 0}, {-60, 0, -180}, {0, 0, 180}};
    // The three axes pin down a rotation completely; the fourth point mixes them and has a length
    // other than one.
    const Vector3 probes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0.3f, -2, 5}};
    for (Vector3 angles : cases) {
        Quaternion q = Quaternion::Euler(angles);
        Affine3D m = Affine3D::FromTrs({}, angles, Vector3::One());
        for (Vector3 p : probes) {
            ExpectNear(q * p, m.Apply(p), "same turn as the matrix");
        }
        Vector3 back = q.EulerAngles();
        // Compares rotations, not the angle triples, because different triples can give the same
        // turn: -180 about z has to read back as another value, as it lies outside the range
        // checked below.
        ExpectSameRotation(Quaternion::Euler(back), q, "angles read back");
        for (float a : {back.X, back.Y, back.Z}) {
            EXPECT_GT(a, -180.0f);
            EXPECT_LE(a, 180.0f);
        }
    }
    ExpectNear(Quaternion::Euler(10, 20, 30).EulerAngles(), {10, 20, 30}, "plain angles unchanged");
    ExpectNear(Quaternion::Euler(0, 0, 180).EulerAngles(), {0, 0, 180}, "a half turn reads 180, not -180");
    // Straight up: the turn about z folds into y, and the rotation is still the same.
    Quaternion up = Quaternion::Euler(90, 30, 40);
    // The tolerance is wider here because near a right angle a tiny rounding error in the
    // quaternion becomes a much larger error in the angle.
    EXPECT_NEAR(up.EulerAngles().X, 90.0f, 0.05f);
    ExpectSameRotation(Quaternion::Euler(up.EulerAngles()), up, "gimbal lock");
}

TEST(Rotation, ProductComposesAndConjugateUndoes) {
    Quaternion a = Quaternion::Euler(0, 0, 90);
    Quaternion b = Quaternion::Euler(90, 0, 0);
    // b first, then a: +y turned to +z by b stays on +z under a.
    ExpectNear((a * b) * Vector3{0, 1, 0}, {0, 0, 1}, "b then a");
    // In this order a turns +x to +y first, and b then turns +y to +z.
    ExpectNear((b * a) * Vector3{1, 0, 0}, {0, 0, 1}, "a then b");
    ExpectSameRotation(a * a.Conjugate(), Quaternion::Identity(), "conjugate");
    // The first axis has length 5, so it must be brought to unit length before use; otherwise the
    // sum would not be a clean 90 degrees.
    ExpectSameRotation(Quaternion::AngleAxis(30, {0, 0, 5}) * Quaternion::AngleAxis(60, {0, 0, 1}),
                       Quaternion::Euler(0, 0, 90), "turns about one axis add up");
    // A zero axis has no direction and a zero quaternion no length to divide by; both give the
    // identity instead of NaN.
    EXPECT_EQ(Quaternion::AngleAxis(45, {0, 0, 0}), Quaternion::Identity());
    EXPECT_EQ(Quaternion(0, 0, 0, 0).Normalized(), Quaternion::Identity());
}

TEST(Rotation, LerpIsNormalisedLimitedAndTakesTheShortWay) {
    Quaternion from = Quaternion::Euler(0, 0, 10);
    Quaternion to = Quaternion::Euler(0, 0, 50);
    struct Case {
        float T;
        float WantZ;
    };
    // Factors of -1 and 2 are held to the ends, giving 10 and 50 rather than running past them.
    for (Case c : {Case{0, 10}, Case{0.5f, 30}, Case{1, 50}, Case{-1, 10}, Case{2, 50}}) {
        Quaternion mid = Quaternion::Lerp(from, to, c.T);
        EXPECT_NEAR(Quaternion::Dot(mid, mid), 1.0f, 1e-5f);
        EXPECT_NEAR(mid.TwistAboutZ(), c.WantZ, 0.01f) << c.T;
    }
    // 170 and -170 are 20 degrees apart across the half turn; -q is the same rotation as q.
    Quaternion a = Quaternion::Euler(0, 0, 170);
    Quaternion b = Quaternion::Euler(0, 0, -170);
    Quaternion flipped{-b.X, -b.Y, -b.Z, -b.W};
    // The z parts of a and b are sin 85 and -sin 85. Averaged as they stand they cancel and leave
    // no turn at all, so one of the two has to change sign first to reach 180.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::Euler(0, 0, 180), "across the half turn");
    ExpectSameRotation(Quaternion::Lerp(a, flipped, 0.5f), Quaternion::Euler(0, 0, 180), "from either sign");
    EXPECT_NEAR(Quaternion::Angle(a, b), 20.0f, 0.01f);
}

TEST(Rotation, VectorBlendAndMoveTowards) {
    // A quarter of the way is taken on each component by itself, including the negative one.
    EXPECT_EQ(Vector3::Lerp({0, 0, 0}, {10, -20, 4}, 0.25f), Vector3(2.5f, -5, 1));
    struct Case {
        Vector3 From;
        Vector3 To;
        float Step;
        Vector3 Want;
    };
    const Case cases[] = {
        {{0, 0, 0}, {3, 4, 0}, 1, {0.6f, 0.8f, 0}}, // one unit along the line
        {{0, 0, 0}, {3, 4, 0}, 5, {3, 4, 0}},       // exactly the distance: lands
        {{0, 0, 0}, {3, 4, 0}, 50, {3, 4, 0}},      // beyond: lands, no overshoot
        {{1, 1, 1}, {1, 1, 1}, 0, {1, 1, 1}},       // already there
        {{0, 0, 0}, {0, 0, 10}, -2, {0, 0, -2}},    // a negative step moves away
    };
    // The tighter tolerance holds the landing cases to the target itself. The first case covers 1
    // of a distance of 5, hence 3/5 and 4/5.
    for (const Case& c : cases) {
        ExpectNear(Vector3::MoveTowards(c.From, c.To, c.Step), c.Want, "MoveTowards", 1e-6f);
    }
    Vector2 p = Vector2::MoveTowards({0, 0}, {0, 250}, 100);
    EXPECT_EQ(p, Vector2(0, 100));
    // The 150 left after the first step is exactly the distance, so the point lands on the target.
    EXPECT_EQ(Vector2::MoveTowards(p, {0, 250}, 150), Vector2(0, 250));
}

TEST(Rotation, RectanglesReadSetAndTurnTheirRotationOnScreen) {
    FixedScene f;
    SceneObject& canvas = f.MakeCanvas();
    SceneObject& parent = f.MakeRect(canvas, "parent", 100, 100, 200, 200);
    parent.Transform().SetLocalRotation(30);
    SceneObject& child = f.MakeRect(parent, "child", 10, 10, 50, 50);
    child.Transform().SetLocalRotation(20);
    EXPECT_NEAR(child.Transform().WorldRotation().TwistAboutZ(), 50.0f, 1e-3f);

    // The parent contributes 30 degrees, so the local turn must be -100 - 30 = -130.
    child.Transform().SetWorldRotation(Quaternion::Euler(0, 0, -100));
    EXPECT_NEAR(child.Transform().LocalRotation(), -130.0f, 1e-3f);
    EXPECT_NEAR(child.Transform().LocalToWorld().RotationDegrees(), -100.0f, 1e-3f);
    // A tilt cannot show on a flat rectangle: only the turn about z is taken.
    child.Transform().SetWorldRotation(Quaternion::Euler(0, 0, 60) * Quaternion::Euler(40, 0, 0));
    // The turn about z is 60, less the parent's 30.
    EXPECT_NEAR(child.Transform().LocalRotation(), 30.0f, 0.01f);

    RectTransform& spinner = f.MakeRect(canvas, "spinner", 0, 0, 10, 10).Transform();
    for (int i = 0; i < 90; ++i) {
        spinner.Rotate(2);
    }
    // Ninety turns of 2 degrees end exactly on the half turn, which must read 180 and not -180.
    EXPECT_NEAR(spinner.LocalRotation(), 180.0f, 1e-3f);
    for (int i = 0; i < 1000; ++i) {
        spinner.Rotate(7);
    }
    EXPECT_GT(spinner.LocalRotation(), -180.0f);
    EXPECT_LE(spinner.LocalRotation(), 180.0f);
    // 7180 degrees is 20 short of twenty full turns, so the spinner stands at -20 within the range
    // checked above.
    ExpectSameRotation(spinner.WorldRotation(), Quaternion::Euler(0, 0, 180 + 7000), "turns stay bounded");
}

TEST(Rotation, StagePlacesComposeSetAndTurnInTheirOwnFrame) {
    FixedScene f;
    SceneObject& root = f.Scene.CreateObject("root");
    auto& rootPlace = root.AddComponent<Transform3D>();
    rootPlace.SetLocalEulerAngles({0, 90, 0});
    SceneObject& card = f.Scene.CreateObject("card", &root);
    auto& place = card.AddComponent<Transform3D>();
    place.SetLocalEulerAngles({30, 0, 0});
    ExpectSameRotation(place.WorldRotation(), Quaternion::Euler(0, 90, 0) * Quaternion::Euler(30, 0, 0),
                       "parent after child");

    Quaternion wanted = Quaternion::Euler(10, -40, 70);
    // The card is under a turned parent, so its local rotation has to take the parent's 90 degrees
    // back out to reach the wanted world rotation.
    place.SetWorldRotation(wanted);
    ExpectSameRotation(place.WorldRotation(), wanted, "world rotation set");
    // The world matrix agrees with the world rotation.
    ExpectNear(place.LocalToWorld().ApplyDirection({0, 0, 1}), wanted * Vector3{0, 0, 1}, "matrix");

    // A turn about the card's own x axis, not the parent's: it follows the card's current tilt.
    place.SetLocalEulerAngles({0, 0, 90});
    place.Rotate({90, 0, 0});
    ExpectSameRotation(place.LocalRotation(), Quaternion::Euler(0, 0, 90) * Quaternion::Euler(90, 0, 0),
                       "own frame");
    // The new turn acts first and takes +y to +z, which the older turn about z leaves alone.
    // Turned about the parent's x axis instead, +y would end at -x.
    ExpectNear(place.LocalRotation() * Vector3{0, 1, 0}, {0, 0, 1}, "own y axis turned toward z");
}
