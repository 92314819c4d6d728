#include "engine/core/ParallelFor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>
#include <set>
#include <thread>
#include <vector>

namespace {

// Start-up paints the felt, the card fronts and the sounds this way: every piece exactly once,
// all of them done on return, whatever the count and the thread limit.
TEST(ParallelFor, EveryIndexOnceAndAllDoneOnReturn) {
    struct Case {
        std::size_t Count;
        int MaxThreads;
    };
    for (const Case c : {Case{0, 4}, Case{1, 4}, Case{3, 8}, Case{200, 4}, Case{50, 1}, Case{7, 0}, Case{7, -3}}) {
        std::vector<std::atomic<int>> calls(c.Count);
        std::mutex lock;
        std::set<std::thread::id> threads;
        Engine::ParallelFor(c.Count, c.MaxThreads, [&](std::size_t i) {
            ++calls[i];
            const std::lock_guard<std::mutex> guard(lock);
            threads.insert(std::this_thread::get_id());
        });
        for (std::size_t i = 0; i < c.Count; ++i) {
            EXPECT_EQ(calls[i].load(), 1) << "index " << i << " of " << c.Count;
        }
        EXPECT_LE(threads.size(), static_cast<std::size_t>(std::max(1, c.MaxThreads))) << c.Count;
        if (c.MaxThreads <= 1 && c.Count > 0) {
            EXPECT_EQ(threads.count(std::this_thread::get_id()), 1u) << "the caller does the work";
        }
    }
}

} // namespace
