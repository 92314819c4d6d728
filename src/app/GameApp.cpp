#include "app/GameApp.h"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <optional>
#include <system_error>
#include <thread>

#include "content/BoardScene.h"
#include "content/ReminderIcons.h"
#include "content/skin/FeltPainter.h"
#include "engine/core/Host.h"
#include "platform/DataDirectory.h"
#include "platform/DefaultServices.h"
#include "platform/DesktopNotifications.h"
#include "platform/Log.h"
#include "platform/ReminderStore.h"
#include "platform/RestingAudioOutput.h"
#include "platform/Services.h"

namespace App {
namespace {

// The running program's own file, so that a reminder's timer starts this same program; empty
// when the system does not say.
std::filesystem::path programFile() {
    std::error_code error;
    std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
    return error || !file.is_absolute() ? std::filesystem::path() : file;
}

// The timer's command as an argument vector: the program by absolute path, this data directory,
// and the flag that only shows the due reminders. No shell ever reads it.
std::vector<std::string> reminderCommand(const std::filesystem::path& dataDirectory, bool wait) {
    const std::filesystem::path program = programFile();
    std::error_code error;
    const std::filesystem::path folder = std::filesystem::absolute(dataDirectory, error);
    if (program.empty() || error) {
        return {};
    }
    std::vector<std::string> command = {program.string(), "--data-dir", folder.string(), "--show-reminders"};
    if (wait) {
        command.push_back("--wait");
    }
    return command;
}

// A window needs a display server, unless the video driver was chosen by hand (an off-screen one,
// say). Without one the window would open nowhere and the game would run unseen for ever.
bool hasDisplay() {
    const auto set = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY") || set("SDL_VIDEODRIVER");
}

constexpr std::int64_t MAX_WAIT_SECONDS = 24 * 3600;
constexpr std::int64_t WAIT_STEP_SECONDS = 5;

// The waiting run (--wait): shows each kept reminder when due, until none is left to wait for.
int waitAndShow(Platform::DesktopNotifications& notifications, Platform::ReminderStore store) {
    Platform::IClock& clock = Platform::Services::Clock();
    // A reminder further away than this is left to a later start of the game.
    const auto waitedFor = [&store, &clock] {
        const auto pending = store.Pending();
        return !pending.empty() &&
                       pending.front().DueUnixSeconds <= clock.UnixTimeSeconds() + MAX_WAIT_SECONDS
                   ? std::optional(pending.front())
                   : std::nullopt;
    };
    // One waiting run per data directory: a game that finds this one waiting starts no other, and
    // this one shows whatever reminder is kept by then.
    std::optional<Platform::ReminderStore::WaitingRun> waiting = store.BecomeWaitingRun();
    int shown = 0;
    while (waiting) {
        const std::optional<Platform::ReminderStore::Reminder> next = waitedFor();
        if (!next) {
            // Let go, then look once more: a game that found this run still waiting counted on it.
            waiting.reset();
            if (waitedFor()) {
                waiting = store.BecomeWaitingRun();
            }
            continue;
        }
        // Looked at again every few seconds, so that a cancel or a newer reminder is seen soon. Due
        // times are within range (ReminderStore::MAX_DUE_UNIX_SECONDS): no overflow here.
        const std::int64_t wait = next->DueUnixSeconds - clock.UnixTimeSeconds();
        if (wait > 0) {
            std::this_thread::sleep_for(
                std::chrono::seconds(std::min<std::int64_t>(wait, WAIT_STEP_SECONDS)));
            continue;
        }
        shown += notifications.ShowDue(clock.UnixTimeSeconds());
        if (const auto left = waitedFor(); left && left->Id == next->Id) {
            break; // it cannot be taken (a folder that cannot be written): do not spin on it
        }
    }
    return shown;
}

} // namespace

Engine::HostOptions GameApp::HostOptionsFrom(const Options& options) {
    Engine::HostOptions host;
    host.Title = "Tavorine";
    host.Headless = options.Headless;
    host.Frames = options.Frames.value_or(0);
    host.ScreenshotPath = options.ScreenshotPath.value_or(std::string());
    host.ScreenshotFrames = options.ScreenshotAt;
    if (options.Size) {
        host.Width = options.Size->Width;
        host.Height = options.Size->Height;
    }
    if (options.SafeArea) {
        host.SafeArea = Engine::Rect{
            static_cast<float>(options.SafeArea->X), static_cast<float>(options.SafeArea->Y),
            static_cast<float>(options.SafeArea->Width), static_cast<float>(options.SafeArea->Height)};
    }
    // A board left alone lets the sound device go.
    host.WhileIdle = [] {
        auto* audio = dynamic_cast<Platform::RestingAudioOutput*>(&Platform::Services::Audio());
        return audio != nullptr ? audio->Rest() : -1.0;
    };
    return host;
}

int GameApp::Run(const Options& options) {
    Engine::HostOptions hostOptions = HostOptionsFrom(options);
    if (!hostOptions.Headless && !hasDisplay()) {
        std::cerr << "tavorine: no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set); "
                     "use --headless to render off screen\n";
        return 1;
    }
    Engine::Host runner(std::move(hostOptions));
    Engine::HostOptions& host = runner.Options();
    if (!host.Headless) {
        // The felt fills the first frame: painted meanwhile, while the window opens, or read from
        // where the last start at this size kept it (the data folder is made further down; a
        // felt not found there is kept there after the first picture).
        std::optional<std::filesystem::path> feltFile = Platform::DataDirectory::Choose(
            options.DataDir.value_or(std::string()), std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
        if (feltFile) {
            *feltFile /= Content::FeltPainter::FILE_NAME;
        }
        Content::FeltPainter::PaintAhead(runner.Tasks(), host.Width, host.Height, 1, std::move(feltFile));
    }
    Platform::DefaultServicesOptions serviceOptions;
    serviceOptions.DataDir = options.DataDir.value_or(std::string());
    // Headless runs are checks and screenshots: no sound device, and no reminder on the desktop.
    serviceOptions.Audio = !options.Headless;
    serviceOptions.DesktopNotifications = !options.Headless;
    serviceOptions.ReminderCommand = reminderCommand;
    serviceOptions.Verbose = options.Verbose;
    const auto services = Platform::InstallDefaultServices(serviceOptions);
    if (options.RandomSeed) {
        Platform::Services::Random().Seed(*options.RandomSeed);
    }
    if (serviceOptions.DesktopNotifications && services->DataDirectory()) {
        // The reminder's pictures are written at the first idle moment, off the way to the first
        // frame: this run's reminder is due a minute later, and those of earlier runs find the
        // pictures those runs wrote.
        host.WhileIdle = [rest = host.WhileIdle,
                          folder = *services->DataDirectory() / Platform::DesktopNotifications::ICON_FOLDER,
                          written = false]() mutable {
            if (!written) {
                written = true;
                Content::ReminderIcons::Write(folder);
            }
            return rest ? rest() : -1.0;
        };
    }

    Content::BoardSceneOptions sceneOptions;
    sceneOptions.ProgressNotKept = !services->PersistentPreferences();
    if (options.SkinDir) {
        sceneOptions.SkinFolder = std::filesystem::path(*options.SkinDir);
    }
    sceneOptions.DebugPanels = options.DebugPanels;
    sceneOptions.WinnableDeals = options.WinnableDeals;
    sceneOptions.WinAtFrame = options.WinAtFrame;
    return runner.Run(
        [&sceneOptions](Engine::Scene& scene) { Content::BoardScene::Build(scene, sceneOptions); });
}

int GameApp::ShowReminders(const Options& options) {
    Platform::DefaultServicesOptions serviceOptions;
    serviceOptions.DataDir = options.DataDir.value_or(std::string());
    serviceOptions.Audio = false;
    const auto services = Platform::InstallDefaultServices(serviceOptions);
    Platform::DesktopNotifications::Options desktop;
    desktop.DataDirectory = services->DataDirectory();
    Platform::DesktopNotifications notifications(desktop);
    Platform::IClock& clock = Platform::Services::Clock();
    int shown = notifications.ShowDue(clock.UnixTimeSeconds());
    if (options.Wait && desktop.DataDirectory) {
        shown += waitAndShow(notifications,
                             Platform::ReminderStore(*desktop.DataDirectory /
                                                     Platform::DesktopNotifications::REMINDER_FOLDER));
    }
    Platform::Log::Info("GameApp.ShowReminders - reminders shown : " + std::to_string(shown));
    return 0;
}

} // namespace App
