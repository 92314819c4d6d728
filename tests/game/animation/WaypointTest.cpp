/*
 * Sends a traveller along waypoints and checks where it stands, when it arrives and what its
 * arrivals set off. The path fixture adds waypoints in travel order, each with a recorder as its
 * first event; events that change the move speed, the scale speed or the trail's size are appended
 * behind it. One journal entry per arrival therefore shows both that a waypoint was reached and in
 * which order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "animation/CardTrail.h"
#include "animation/OnWaypointChangeCardTrailSize.h"
#include "animation/OnWaypointChangeMoveSpeed.h"
#include "animation/OnWaypointChangeScaleSpeed.h"
#include "animation/TravelOnWaypointAnimation.h"
#include "animation/WayPoint.h"
#include "engine/ui/Canvas.h"
#include "game/animation/TrailTestSupport.h"

using namespace AnimationTest;
using Engine::Vector2;
using Quorvel::Animation::CardTrail;
using Quorvel::Animation::OnWaypointChangeCardTrailSize;
using Quorvel::Animation::OnWaypointChangeMoveSpeed;
using Quorvel::Animation::OnWaypointChangeScaleSpeed;
using Quorvel::Animation::OnWaypointReachedEvents;
using Quorvel::Animation::TravelOnWaypointAnimation;
using Quorvel::Animation::WayPoint;

namespace {

// Notes the name of its object and the traveller's position at each arrival.
class Arrival final : public OnWaypointReachedEvents {
public:
    // Must be set before a traveller arrives; a call without a traveller writes nothing.
    std::vector<std::string>* Journal = nullptr;
    void OnWayPointReached(TravelOnWaypointAnimation* traveler) override {
        if (traveler != nullptr) {
            Journal->push_back(Object().Name() + " at " + traveler->Transform().Position().ToString());
        }
    }
};

// Stage must be declared before Traveller and Travel, which are references into its scene.
struct Path {
    TrailStage Stage;
    std::vector<std::string> Journal;
    Engine::SceneObject& Traveller = Stage.Head("traveller", {100, 100});
    TravelOnWaypointAnimation& Travel = Traveller.AddComponent<TravelOnWaypointAnimation>();

    WayPoint& Add(const char* name, Vector2 at) {
        Engine::SceneObject& o = Stage.Head(name, at);
        auto& point = o.AddComponent<WayPoint>();
        auto& arrival = o.AddComponent<Arrival>();
        arrival.Journal = &Journal;
        // This sets the whole list, so further events have to be appended after the waypoint has
        // been added.
        point.EventsWhenReached = {&arrival};
        Travel.WayPoints.emplace_back(&point);
        return point;
    }
    Vector2 At() const { return Traveller.Transform().Position(); }
};

} // namespace

// Speeds are canvas units a second: on a canvas drawn at half size the path takes as long.
TEST(TravelOnWaypointAnimation, ArrivesExactlyOnTheFrameTheDistanceIsCovered) {
    for (float canvasScale : {1.0f, 0.5f}) {
        Path p;
        if (canvasScale != 1.0f) {
            auto& canvas = *p.Stage.Canvas->GetComponent<Engine::Canvas>();
            canvas.SetReferenceResolution({1080, 1920});
            // Half the reference size in both directions gives the scale factor of 0.5 asserted
            // below.
            p.Stage.Scene.GetScreen().SetSize(540, 960);
            p.Traveller.SetActive(false); // starts on the smaller canvas
            p.Stage.Frames(1);
            ASSERT_FLOAT_EQ(canvas.ScaleFactor(), 0.5f);
            // The change of scale may have moved the traveller, so its start is set again once the
            // new scale holds.
            p.Traveller.Transform().SetPosition({100, 100});
            p.Traveller.SetActive(true);
        }
        SCOPED_TRACE(canvasScale);
        p.Travel.MoveSpeed = 100;
        // The goal is at 350 on the full canvas and at 225 on the half one. At 100 / 60 units a
        // frame, the 250 units take 150 frames on both.
        const float goalY = 100 + 250 * canvasScale; // 250 canvas units away: 2.5 s, 150 frames
        p.Add("a", {100, goalY}).Transform().SetPosition({100, goalY});
        p.Stage.Frames(149);
        EXPECT_TRUE(p.Journal.empty());
        EXPECT_NEAR(p.At().Y, 100 + 149 * 100.0f / 60.0f * canvasScale, 1e-2f);
        p.Stage.Frames(1);
        ASSERT_EQ(p.Journal.size(), 1u);
        EXPECT_EQ(p.At(), Vector2(100, goalY)) << "exactly on the waypoint";
        EXPECT_FALSE(p.Travel.IsTravelling()) << "the end of the path";
        p.Stage.Frames(10);
        EXPECT_EQ(p.At(), Vector2(100, goalY)) << "a stopped traveller stays";
    }
}

TEST(TravelOnWaypointAnimation, RunsEachWaypointsEventsOnceInPathOrderAndChangesSpeedsOnTheWay) {
    Path p;
    p.Travel.MoveSpeed = 600;
    p.Travel.StartDelay = 0.5f;
    WayPoint& first = p.Add("first", {200, 100});
    p.Add("second", {200, 500});
    p.Add("third", {100, 500});
    auto& faster = first.Object().AddComponent<OnWaypointChangeMoveSpeed>();
    faster.ModifiedMoveSpeed = 1200;
    first.EventsWhenReached.emplace_back(&faster);

    p.Stage.Frames(30);
    EXPECT_EQ(p.At(), Vector2(100, 100)) << "waits its start delay";
    p.Stage.Frames(11); // 100 at 10 a frame
    ASSERT_EQ(p.Journal.size(), 1u);
    EXPECT_FLOAT_EQ(p.Travel.MoveSpeed, 1200);
    p.Stage.Frames(1);
    EXPECT_NEAR(p.At().Y, 120.0f, 1e-3f) << "the next leg at the new speed: 20 a frame";
    // The legs of 400 and 100 units need 25 frames at 20 a frame; the remaining frames show that
    // no arrival repeats.
    p.Stage.Frames(200);
    EXPECT_EQ(p.Journal, (std::vector<std::string>{"first at (200.00, 100.00)", "second at (200.00, 500.00)",
                                                   "third at (100.00, 500.00)"}));
    EXPECT_FALSE(p.Travel.IsTravelling());
}

TEST(TravelOnWaypointAnimation, AnEmptyPathStopsAtOnceAndScaleMovesTowardEachTarget) {
    {
        Path p;
        p.Travel.MoveSpeed = 500;
        p.Stage.Frames(5);
        EXPECT_FALSE(p.Travel.IsTravelling());
        EXPECT_EQ(p.At(), Vector2(100, 100));
    }
    Path p;
    p.Travel.MoveSpeed = 60;    // 1 a frame
    p.Travel.ScaleSpeed = 0.6f; // 0.01 a frame
    WayPoint& near = p.Add("near", {100, 105});
    // The scale cannot get there in time: five frames move it by 0.05, while the target lies about
    // 1.41 away.
    near.TargetScale = {2, 2, 1};
    auto& slower = near.Object().AddComponent<OnWaypointChangeScaleSpeed>();
    slower.ModifiedScaleSpeed = 0.06f;
    near.EventsWhenReached.emplace_back(&slower);
    // This waypoint is 100 units further on, so the ten frames checked below end long before the
    // second arrival.
    p.Add("far", {100, 205}).TargetScale = {0.5f, 0.5f, 1};
    p.Stage.Frames(5);
    ASSERT_EQ(p.Journal.size(), 1u) << "arrival depends on the position only";
    // The scale moves as a vector: 0.01 a frame along the diagonal of x and y.
    const float perAxis = 0.01f / std::sqrt(2.0f);
    EXPECT_NEAR(p.Traveller.Transform().LocalScale().X, 1 + 5 * perAxis, 1e-4f);
    EXPECT_NEAR(p.Traveller.Transform().LocalScale().Y, 1 + 5 * perAxis, 1e-4f);
    p.Stage.Frames(10);
    // Ten frames at 0.06 / 60 = 0.001 move the scale by 0.01 in all, as much as one frame did
    // before, and now downward because the next target is 0.5.
    EXPECT_NEAR(p.Traveller.Transform().LocalScale().X, 1 + 5 * perAxis - perAxis, 1e-4f)
        << "toward the next target, ten times slower";
}

TEST(OnWaypointChangeCardTrailSize, ShortensTheTravellersTrailWhenItFollowsSizeChanges) {
    for (bool sizeChange : {true, false}) {
        Path p;
        p.Travel.MoveSpeed = 600;
        auto& trail = p.Traveller.AddComponent<CardTrail>();
        trail.ParentRT = &p.Stage.Canvas->Transform();
        trail.TrailSize = 6;
        trail.SizeChange = sizeChange;
        WayPoint& stop = p.Add("stop", {100, 200});
        auto& shorter = stop.Object().AddComponent<OnWaypointChangeCardTrailSize>();
        shorter.modifiedCardTrailSize = 2;
        stop.EventsWhenReached.emplace_back(&shorter);
        shorter.OnWayPointReached(nullptr); // no traveller: nothing happens
        p.Stage.Frames(10);                 // arrives on the tenth frame
        ASSERT_EQ(p.Journal.size(), 1u);
        // The arrival sets the new size; one further frame lets the trail act on it.
        p.Stage.Frames(1);
        EXPECT_EQ(trail.Cards().size(), sizeChange ? 2u : 6u) << sizeChange;
        // The pool starts without a reserve, so its idle cards are those the trail gave back: 6 -
        // 2 = 4 when it follows the change, none otherwise.
        EXPECT_EQ(p.Stage.FlatPool->IdleCount(), sizeChange ? 4u : 0u);
    }
}
