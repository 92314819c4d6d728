#include "engine/core/TaskRunner.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

using Engine::TaskRunner;

// Start-up paints the felt, the card fronts and the sounds this way: every piece exactly once,
// all of them done on return, whatever the count and the number of helpers.
TEST(TaskRunner, ForEachCallsEveryIndexOnceAndAllAreDoneOnReturn) {
    struct Case {
        std::size_t Count;
        int Helpers;
    };
    for (const Case c : {Case{0, 3}, Case{1, 3}, Case{3, 7}, Case{200, 3}, Case{50, 0}, Case{7, -3}}) {
        TaskRunner tasks(c.Helpers);
        std::vector<std::atomic<int>> calls(c.Count);
        std::mutex lock;
        std::set<std::thread::id> threads;
        tasks.ForEach(c.Count, [&](std::size_t i) {
            ++calls[i];
            const std::lock_guard<std::mutex> guard(lock);
            threads.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < c.Count; ++i) {
            EXPECT_EQ(calls[i].load(), 1) << "index " << i << " of " << c.Count;
        }
        EXPECT_LE(threads.size(), static_cast<std::size_t>(std::max(0, c.Helpers) + 1)) << c.Count;
        if (c.Helpers <= 0 && c.Count > 0) {
            EXPECT_EQ(threads.size(), 1u);
            EXPECT_EQ(threads.count(std::this_thread::get_id()), 1u) << "the caller does the work";
        }
    }
}

TEST(TaskRunner, HelpersFollowTheCoresLeavingOneForTheCaller) {
    EXPECT_EQ(TaskRunner::HelpersFor(0), 0);
    EXPECT_EQ(TaskRunner::HelpersFor(1), 0);
    EXPECT_EQ(TaskRunner::HelpersFor(2), TaskRunner::MIN_HELPERS);
    EXPECT_EQ(TaskRunner::HelpersFor(3), 2);
    EXPECT_EQ(TaskRunner::HelpersFor(4), 3);
    EXPECT_EQ(TaskRunner::HelpersFor(64), TaskRunner::MAX_HELPERS);
}

// The host builds the scene as a task and waits for it; the builders wait for work they started.
// A wait must never depend on a free helper: a task nobody has begun runs in Get.
TEST(TaskRunner, GetRunsAQueuedTaskItselfAndWaitsForOneBegunElsewhere) {
    for (const int helpers : {0, 1, 3}) {
        TaskRunner tasks(helpers);
        std::atomic<bool> release{false};
        // Keeps every helper busy until released, so the next task stays queued.
        std::vector<Engine::Task<int>> blockers;
        for (int i = 0; i < helpers; ++i) {
            blockers.push_back(tasks.Start([&release] {
                while (!release) {
                    std::this_thread::yield();
                }
                return 1;
            }));
        }
        Engine::Task<std::thread::id> queued = tasks.Start([] { return std::this_thread::get_id(); });
        const std::thread::id ranOn = queued.Get();
        release = true;
        EXPECT_EQ(ranOn, std::this_thread::get_id()) << helpers << " helpers";
        int sum = 0;
        for (Engine::Task<int>& blocker : blockers) {
            sum += blocker.Get();
        }
        EXPECT_EQ(sum, helpers);
    }
}

TEST(TaskRunner, NestedWorkAndFailuresReachTheCaller) {
    TaskRunner tasks(2);
    // A task that shares its own work out again, as the painting ahead does.
    Engine::Task<int> outer = tasks.Start([&tasks] {
        std::atomic<int> sum{0};
        tasks.ForEach(100, [&](std::size_t i) { sum += static_cast<int>(i); });
        return sum.load();
    });
    EXPECT_EQ(outer.Get(), 4950);

    Engine::Task<void> failing = tasks.Start([] { throw std::runtime_error("build failed"); });
    EXPECT_THROW(failing.Get(), std::runtime_error);
    EXPECT_THROW(tasks.ForEach(10,
                               [](std::size_t i) {
                                   if (i == 7) {
                                       throw std::runtime_error("one piece failed");
                                   }
                               }),
                 std::runtime_error);
}

// Before the first frame the host finishes the runner: what was started is done, the helpers
// are gone, and what comes later runs on the caller.
TEST(TaskRunner, FinishCompletesStartedWorkAndLaterWorkRunsOnTheCaller) {
    TaskRunner tasks(2);
    std::atomic<int> done{0};
    std::vector<Engine::Task<void>> started;
    for (int i = 0; i < 20; ++i) {
        started.push_back(tasks.Start([&done] { ++done; }));
    }
    tasks.Finish();
    EXPECT_EQ(done.load(), 20);
    EXPECT_EQ(tasks.Helpers(), 0);
    std::set<std::thread::id> threads;
    tasks.ForEach(8, [&threads](std::size_t) { threads.insert(std::this_thread::get_id()); });
    EXPECT_EQ(threads, std::set<std::thread::id>{std::this_thread::get_id()});
    for (Engine::Task<void>& task : started) {
        task.Get();
    }
    // Serial: a task runs when asked for, on the asking thread, and not before.
    bool ran = false;
    Engine::Task<void> later = tasks.Start([&ran] { ran = true; });
    EXPECT_FALSE(ran);
    later.Get();
    EXPECT_TRUE(ran);
}

} // namespace
