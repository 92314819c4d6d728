#include "app/GameApp.h"

#include <filesystem>
#include <optional>

#include "content/BoardScene.h"
#include "engine/core/Host.h"
#include "platform/DefaultServices.h"

namespace App {

Engine::HostOptions GameApp::HostOptionsFrom(const Options& options) {
    Engine::HostOptions host;
    host.Title = "Tavorine";
    host.Headless = options.Headless;
    host.Frames = options.Frames.value_or(0);
    host.ScreenshotPath = options.ScreenshotPath.value_or(std::string());
    if (options.Size) {
        host.Width = options.Size->Width;
        host.Height = options.Size->Height;
    }
    if (options.SafeArea) {
        host.SafeArea = Engine::Rect{
            static_cast<float>(options.SafeArea->X), static_cast<float>(options.SafeArea->Y),
            static_cast<float>(options.SafeArea->Width), static_cast<float>(options.SafeArea->Height)};
    }
    return host;
}

int GameApp::Run(const Options& options) {
    Platform::DefaultServicesOptions serviceOptions;
    serviceOptions.DataDir = options.DataDir.value_or(std::string());
    // Headless runs are checks and screenshots: no sound device.
    serviceOptions.Audio = !options.Headless;
    serviceOptions.Verbose = options.Verbose;
    const auto services = Platform::InstallDefaultServices(serviceOptions);

    Content::BoardSceneOptions sceneOptions;
    if (options.SkinDir) {
        sceneOptions.SkinFolder = std::filesystem::path(*options.SkinDir);
    }
    Engine::Host host(HostOptionsFrom(options));
    return host.Run(
        [&sceneOptions](Engine::Scene& scene) { Content::BoardScene::Build(scene, sceneOptions); });
}

} // namespace App
