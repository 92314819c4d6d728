/*
 * Starts real shell commands through StartDetached and checks the environment they see, that the
 * caller has no child to reap, and that unusable commands are refused.
 */
#include "platform/DetachedProcess.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include "platform/FakeDesktop.h"
#include "platform/TestSupport.h"

using namespace PlatformTest;

TEST(DetachedProcess, RunsTheProgramWithTheGivenEnvironmentAndLeavesNoChild) {
    TempFolder folder;
    const std::filesystem::path out = folder.Path() / "out";
    ScopedEnvironment kept("TAVORINE_KEPT", std::string("kept"));
    ScopedEnvironment replaced("TAVORINE_REPLACED", std::string("old"));
    // The script writes to a temporary name and then renames it, so once the file exists its
    // content is complete.
    ASSERT_TRUE(Platform::StartDetached(
        {"/bin/sh", "-c",
         "echo \"$TAVORINE_KEPT $TAVORINE_REPLACED $TAVORINE_ADDED\" > \"$0.tmp\" && mv \"$0.tmp\" \"$0\"",
         out.string()},
        {"TAVORINE_REPLACED=new", "TAVORINE_ADDED=a;b c"}));
    // A child still running would give 0; -1 means there is none.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "not a child of the caller";
    ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(out); }, 10.0));
    EXPECT_EQ(ReadFile(out), "kept new a;b c\n");
}

TEST(DetachedProcess, RefusesWhatCannotRun) {
    // An empty command, a relative path, a missing program.
    for (const std::vector<std::string>& command :
         {std::vector<std::string>{}, {"relative/program"}, {"/no/such/program", "x"}}) {
        EXPECT_FALSE(Platform::StartDetached(command, {})) << (command.empty() ? "" : command.front());
    }
}
