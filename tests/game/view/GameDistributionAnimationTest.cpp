#include "view/GameDistributionAnimation.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "controller/RulesTestSupport.h"
#include "game/view/AnimBoard.h"

using namespace ViewTest;

namespace {

struct Launch {
    int Column;
    std::string Card;
    std::int64_t Frame;
    bool TargetIsColumn;
};

struct Watch {
    std::vector<Launch> Launches;
    std::size_t Plays = 0;
    bool SoundPerLaunch = true;
};

// Runs the board until the deal has ended and every card has landed, noting each flight the frame
// it appears, and checking on every frame that input stays locked while anything is in the air.
// `during` runs before each frame.
Watch WatchDeal(AnimBoard& anim, const std::function<void(int)>& during = {}) {
    Watch watch;
    // Flights are told apart by the card they carry (each card flies once per deal): a flight's
    // address may be reused by the next one.
    std::set<std::string> seen;
    const std::size_t playsBefore = anim.Audio->PlayCount();
    for (int frame = 0; frame < 600 && !anim.Calm(); ++frame) {
        EXPECT_TRUE(anim.Manager().IsLocked()) << "input open at frame " << frame;
        if (during) {
            during(frame);
        }
        anim.Board.Frames(1);
        for (int c = 1; c <= 7; ++c) {
            BotCardStackView& column = anim.Board.Column(c);
            for (const Engine::Ref<CardView>& view : column.CardViewsList()) {
                auto* flight = view ? view->Object().GetComponent<CardTravelAnimation>() : nullptr;
                if (flight == nullptr || view->Card() == nullptr ||
                    !seen.insert(RulesTest::Name(view->Card()->Model())).second) {
                    continue;
                }
                watch.Launches.push_back({c, RulesTest::Name(view->Card()->Model()),
                                          anim.Board.Scene.Clock().FrameCount(),
                                          flight->TargetStackView() == &column});
            }
        }
        if (anim.Audio->PlayCount() - playsBefore != watch.Launches.size()) {
            watch.SoundPerLaunch = false;
        }
    }
    watch.Plays = anim.Audio->PlayCount() - playsBefore;
    return watch;
}

std::vector<Launch> ExpectedOrder(const Quorvel::Controller::Game& game) {
    std::vector<Launch> order;
    for (int c = 1; c <= 7; ++c) {
        for (const auto* card : game.BotStacks()[static_cast<std::size_t>(c - 1)]->Cards()) {
            order.push_back({c, RulesTest::Name(card->Model()), 0, true});
        }
    }
    return order;
}

void ExpectSameOrder(const std::vector<Launch>& launches, const std::vector<Launch>& expected) {
    ASSERT_EQ(launches.size(), expected.size());
    for (std::size_t i = 0; i < launches.size(); ++i) {
        EXPECT_EQ(launches[i].Column, expected[i].Column) << "flight " << i;
        EXPECT_EQ(launches[i].Card, expected[i].Card) << "flight " << i;
        EXPECT_TRUE(launches[i].TargetIsColumn) << "flight " << i << " does not aim at its column";
    }
}

// Each column shows its cards in stack order under its own view, only the last one face up.
void ExpectDealtBoard(AnimBoard& anim) {
    for (int c = 1; c <= 7; ++c) {
        BotCardStackView& column = anim.Board.Column(c);
        const auto& cards = anim.TheGame().BotStacks()[static_cast<std::size_t>(c - 1)]->Cards();
        EXPECT_EQ(anim.Board.ColumnViewNames(c), RulesTest::Names(cards)) << "column " << c;
        for (const Engine::Ref<CardView>& view : column.CardViewsList()) {
            ASSERT_TRUE(view);
            EXPECT_EQ(view->CardRect().Parent(), &column.RT()) << "column " << c;
        }
        for (std::size_t i = 0; i < cards.size(); ++i) {
            EXPECT_EQ(cards[i]->IsFaceDown(), i + 1 < cards.size()) << "column " << c << " card " << i;
        }
    }
}

} // namespace

TEST(GameDistributionAnimation, NewGameDealsColumnByColumnWithASoundPerCardUnderTheLock) {
    AnimBoard anim;
    const int before = anim.Manager().LockCounter();
    ASSERT_FALSE(anim.Manager().IsLocked());
    anim.Manager().StartNewGame();

    // Gathered on the stock within the call.
    EXPECT_TRUE(anim.Deal->IsRunning());
    EXPECT_TRUE(anim.Manager().IsLocked());
    Engine::RectTransform* stock = anim.Board.Pile->DrawStackRect();
    ASSERT_NE(stock, nullptr);
    EXPECT_EQ(stock->ChildCount(), 28u);

    Watch watch = WatchDeal(anim);
    ASSERT_TRUE(anim.Calm()) << "the deal never ended";
    const std::vector<Launch>& launches = watch.Launches;

    ExpectSameOrder(launches, ExpectedOrder(anim.TheGame()));
    EXPECT_EQ(watch.Plays, 28u);
    EXPECT_TRUE(watch.SoundPerLaunch) << "a card flew without its sound, or a sound without a card";
    for (const auto& play : anim.Audio->Plays()) {
        EXPECT_TRUE(play.Clip.starts_with("draw-")) << play.Clip;
    }
    // One launch every 0.1 s: six frames at 60 per second (seven when the clock sum falls short).
    for (std::size_t i = 1; i < launches.size(); ++i) {
        std::int64_t gap = launches[i].Frame - launches[i - 1].Frame;
        EXPECT_TRUE(gap == 6 || gap == 7) << "gap " << gap << " before flight " << i;
    }

    EXPECT_EQ(anim.Manager().LockCounter(), before);
    EXPECT_FALSE(anim.Board.LockerObject->ActiveSelf());
    EXPECT_EQ(stock->ChildCount(), 0u);
    ExpectDealtBoard(anim);
    EXPECT_EQ(anim.Board.Log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
}

TEST(GameDistributionAnimation, SecondStartDuringTheDealRunsOneDeal) {
    AnimBoard anim;
    anim.Manager().StartNewGame();
    anim.Deal->StartAnimation();
    Watch watch = WatchDeal(anim, [&](int frame) {
        if (frame == 20 || frame == 100) {
            anim.Deal->StartAnimation();
        }
    });
    ASSERT_TRUE(anim.Calm());
    ExpectSameOrder(watch.Launches, ExpectedOrder(anim.TheGame()));
    EXPECT_EQ(watch.Plays, 28u);
    EXPECT_EQ(anim.Manager().LockCounter(), 0);
    ExpectDealtBoard(anim);
    EXPECT_EQ(anim.Board.Log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
}

namespace {

// Presses on `view`, moves well past the drag threshold and answers whether the card follows,
// then lets go where it started.
bool DragStarts(TestBoard& board, CardView& view) {
    Engine::Input& input = board.Scene.GetInput();
    const Engine::Vector2 from = TestBoard::GrabPoint(view);
    input.PushPointerDown(from);
    board.Frames(1);
    for (int i = 1; i <= 3; ++i) {
        input.PushPointerMove(from + Engine::Vector2{0.0f, -40.0f * static_cast<float>(i)});
        board.Frames(1);
    }
    const bool dragged = view.IsDragged();
    input.PushPointerMove(from);
    board.Frames(1);
    input.PushPointerUp(from);
    board.Frames(1);
    board.Frames(12); // a card let go off its place slides home first
    return dragged;
}

} // namespace

TEST(GameDistributionAnimation, TapsAndDragsDuringTheDealDoNothing) {
    AnimBoard anim;
    anim.Manager().StartNewGame();
    const std::size_t moves = anim.TheGame().PlayerMoves().size();
    const Engine::Vector2 stockPoint = TestBoard::CenterOf(anim.Board.StockButtonObject->Transform());

    // Before the first card leaves the stock, and while cards fly.
    anim.Board.Tap(stockPoint);
    anim.Board.Frames(20);
    anim.Board.Tap(stockPoint);
    ASSERT_TRUE(anim.Board.Column(1).CardViewsList().back());
    CardView& landed = *anim.Board.Column(1).CardViewsList().back();
    anim.Board.Tap(TestBoard::GrabPoint(landed));
    EXPECT_FALSE(DragStarts(anim.Board, landed));
    ASSERT_TRUE(anim.Deal->IsRunning()) << "the deal ended before the attempts";
    EXPECT_EQ(anim.TheGame().PlayerMoves().size(), moves);
    EXPECT_EQ(anim.LogCount("GameManager.AutoPlayCard"), 0);

    ASSERT_TRUE(anim.FramesUntil([&] { return anim.Calm(); }));
    EXPECT_FALSE(anim.Manager().IsLocked());
    // The same gestures work once the deal is over.
    EXPECT_TRUE(DragStarts(anim.Board, *anim.Board.Column(1).CardViewsList().back()));
    anim.Board.Tap(stockPoint);
    EXPECT_EQ(anim.TheGame().PlayerMoves().size(), moves + 1);
}

// A new game started during the deal stops it (its lock given back) and gets a deal of its own:
// all 28 of its cards fly, each with its sound, and input opens once they are down.
TEST(GameDistributionAnimation, ANewGameDuringTheDealGetsADealOfItsOwn) {
    AnimBoard anim;
    anim.Manager().StartNewGame();
    anim.Board.Frames(40);
    ASSERT_TRUE(anim.Deal->IsRunning());
    anim.Manager().StartNewGame();
    Watch watch = WatchDeal(anim);
    ASSERT_TRUE(anim.Calm());
    ExpectSameOrder(watch.Launches, ExpectedOrder(anim.TheGame()));
    EXPECT_EQ(watch.Plays, 28u);
    EXPECT_EQ(anim.Manager().LockCounter(), 0);
    EXPECT_EQ(anim.Board.Log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
    ExpectDealtBoard(anim);
}

TEST(GameDistributionAnimation, WithoutASoundManagerTheDealStillRuns) {
    AnimBoard anim;
    anim.Board.Scene.Destroy(anim.Sound->Object());
    anim.Board.Frames(1);
    ASSERT_EQ(SoundManager::Instance(), nullptr);
    anim.Manager().StartNewGame();
    ASSERT_TRUE(anim.FramesUntil([&] { return anim.Calm(); }));
    EXPECT_EQ(anim.Audio->PlayCount(), 0u);
    EXPECT_EQ(anim.Manager().LockCounter(), 0);
    ExpectDealtBoard(anim);
}

TEST(GameDistributionAnimation, DealCutShortGivesItsLockBack) {
    for (bool destroy : {false, true}) {
        SCOPED_TRACE(destroy ? "removed" : "hidden");
        AnimBoard anim;
        anim.Manager().StartNewGame();
        anim.Board.Frames(30);
        if (destroy) {
            anim.Board.Scene.Destroy(anim.Deal->Object());
        } else {
            anim.Deal->Object().SetActive(false);
        }
        ASSERT_TRUE(anim.FramesUntil([&] { return anim.Flights().empty(); }));
        anim.Board.Frames(2);
        EXPECT_EQ(anim.Manager().LockCounter(), 0);
        EXPECT_EQ(anim.Board.Log.Count(Platform::LogLevel::Warning, "Excessive Unlock"), 0);
    }
}
