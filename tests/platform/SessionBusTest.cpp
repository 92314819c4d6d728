/*
 * Checks how the address of the user session's bus is formed, how a connection attempt ends when
 * the other side accepts but says nothing, and which address libraries are left to find in the
 * environment. The last test joins the parts: it lets SessionBus rewrite DBUS_SESSION_BUS_ADDRESS,
 * then tries to connect to whatever stands there.
 */
#include "platform/SessionBus.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <string>

#include "platform/FakeDesktop.h"
#include "platform/TestSupport.h"

using Platform::SessionBus;
using namespace PlatformTest;

// The program looks for the user session's bus where it lives instead of starting one.
TEST(SessionBus, TheUserBusIsTheSocketOfTheSessionWrittenAsAnAddress) {
    // A given folder wins, so user 7 leaves no trace in the first address; a null or empty one
    // falls back to /run/user/ and the user number. Commas, semicolons and equals signs are
    // separators in a D-Bus address and must be escaped, and é becomes two escapes, one for each
    // UTF-8 byte.
    const struct {
        const char* Folder;
        unsigned User;
        const char* Address;
    } cases[] = {
        {"/run/user/1000", 7, "unix:path=/run/user/1000/bus"},
        {nullptr, 1000, "unix:path=/run/user/1000/bus"},
        {"", 0, "unix:path=/run/user/0/bus"},
        {"/tmp/my run,dir;x=é", 0, "unix:path=/tmp/my%20run%2Cdir%3Bx%3D%C3%A9/bus"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SessionBus::UserBusAddress(c.Folder, c.User), c.Address)
            << (c.Folder ? c.Folder : "(none)");
    }
}

TEST(SessionBus, ABusThatAcceptsAndStaysSilentIsGivenUpAtTheDeadline) {
    TempFolder folder;
    SilentBus silent(folder.Path() / "silent");
    ASSERT_FALSE(silent.Address().empty());
    std::string problem;
    const auto started = std::chrono::steady_clock::now();
    EXPECT_EQ(SessionBus::Connect(silent.Address(), problem, std::chrono::milliseconds(200)), nullptr);
    // Far below the minute the connection would otherwise wait; not a measure of speed.
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(10));
    EXPECT_NE(problem.find("did not answer within 200 ms"), std::string::npos) << problem;
    EXPECT_EQ(silent.Connections(), 1u);
}

// The video system's own bus connection waits without limit: it is given only a bus that answers.
TEST(SessionBus, LibrariesAreShownOnlyABusThatAnswers) {
    if (FindProgram("dbus-daemon").empty()) {
        GTEST_SKIP() << "no dbus-daemon for a private session bus";
    }
    TempFolder folder;
    PrivateBus live(folder.Path());
    ASSERT_FALSE(live.Address().empty());
    SilentBus silent(folder.Path() / "silent");
    ASSERT_FALSE(silent.Address().empty());
    const std::string missing = "unix:path=" + (folder.Path() / "none").string();
    // In the second and third cases the runtime folder holds the live bus, yet the unusable
    // address is expected: a given address that fails is not replaced by the session's bus.
    const struct {
        const char* What;
        std::optional<std::string> Given;
        std::string RuntimeFolder;
        std::string Shown;
    } cases[] = {
        {"a bus that answers", live.Address(), "/nonexistent", live.Address()},
        {"a silent bus", silent.Address(), folder.Path().string(), SessionBus::UNUSABLE_ADDRESS},
        {"no bus at that address", missing, folder.Path().string(), SessionBus::UNUSABLE_ADDRESS},
        {"none given, the session's bus answers", std::nullopt, folder.Path().string(), live.Address()},
        {"none given and none runs", std::nullopt, "/nonexistent", SessionBus::UNUSABLE_ADDRESS},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.What);
        ScopedEnvironment address("DBUS_SESSION_BUS_ADDRESS", c.Given);
        ScopedEnvironment runtime("XDG_RUNTIME_DIR", c.RuntimeFolder);
        SessionBus::ShowLibrariesOnlyAWorkingBus(std::chrono::milliseconds(300));
        const char* shown = std::getenv("DBUS_SESSION_BUS_ADDRESS");
        // The variable must be set even when no bus was found, since libdbus takes a missing one
        // as leave to look for a bus itself.
        ASSERT_NE(shown, nullptr);
        EXPECT_EQ(shown, c.Shown);
        std::string problem;
        EXPECT_EQ(SessionBus::Connect(shown, problem, std::chrono::milliseconds(300)) != nullptr,
                  c.Shown == live.Address())
            << problem;
    }
}
