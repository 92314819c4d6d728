#include "engine/core/ThreadCheck.h"
#include "engine/core/RefTarget.h"

#include <gtest/gtest.h>

#include <thread>

namespace {

struct Target final : Engine::RefTarget {};

// The weak-handle table is the scene's: a handle made on another thread than the one it is bound
// to is a programmer's mistake that debug builds stop at once; after a hand-over it is fine.
TEST(ThreadCheckDeathTest, TheHandleTableAssertsOffItsThreadAndFollowsAHandOver) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Engine::RefTarget::BindTableToThisThread();
    EXPECT_DEBUG_DEATH(std::thread([] { Target made; }).join(), "off the scene's thread");

    std::thread([] {
        Engine::RefTarget::BindTableToThisThread();
        const Target made;
        EXPECT_TRUE(Engine::RefTarget::IsAlive(made.HandleIndex(), made.HandleGeneration()));
    }).join();
    Engine::RefTarget::BindTableToThisThread();
    const Target back;
    EXPECT_TRUE(Engine::RefTarget::IsAlive(back.HandleIndex(), back.HandleGeneration()));
}

TEST(ThreadCheck, TheFirstUserOwnsUntilBoundElsewhere) {
    Engine::ThreadCheck check;
    EXPECT_TRUE(check.OnOwner());
    bool elsewhere = true;
    std::thread([&] { elsewhere = check.OnOwner(); }).join();
#ifdef NDEBUG
    EXPECT_TRUE(elsewhere);
#else
    EXPECT_FALSE(elsewhere);
#endif
    std::thread([&] {
        check.Bind();
        elsewhere = check.OnOwner();
    }).join();
    EXPECT_TRUE(elsewhere);
}

} // namespace
