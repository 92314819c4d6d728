#include "platform/UsableCores.h"

#include <gtest/gtest.h>

#include <thread>

#if defined(__linux__)
#include <sched.h>
#endif

// The start-up's helper count follows the cores the process may use: a process held to fewer
// cores than the machine has (taskset, a container's CPU set) must not start a helper per core.
TEST(UsableCores, FollowTheAffinityOfTheProcessNotTheMachine) {
    EXPECT_GE(Platform::UsableCores(), 1u);
#if defined(__linux__)
    cpu_set_t before;
    CPU_ZERO(&before);
    ASSERT_EQ(sched_getaffinity(0, sizeof(before), &before), 0);
    int first = -1;
    for (int cpu = 0; cpu < CPU_SETSIZE && first < 0; ++cpu) {
        if (CPU_ISSET(cpu, &before)) {
            first = cpu;
        }
    }
    ASSERT_GE(first, 0);
    // On a thread of its own, so that the test binary's other threads keep their cores.
    unsigned seen = 0;
    std::thread([&] {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(first, &one);
        if (sched_setaffinity(0, sizeof(one), &one) == 0) {
            seen = Platform::UsableCores();
        }
    }).join();
    EXPECT_EQ(seen, 1u);
    EXPECT_EQ(Platform::UsableCores(), static_cast<unsigned>(CPU_COUNT(&before)));
#endif
}
