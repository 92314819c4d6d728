#include <SDL.h>
#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "app/UrlParameters.h"
#include "app/web/PageHabits.h"
#include "content/BoardScene.h"
#include "engine/core/Host.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/web/WebServices.h"
#include "ui/AnimationSelectionUI.h"
#include "ui/BackRouter.h"
#include "ui/ConfirmDialog.h"
#include "ui/SoundOptionsUI.h"

// clang-format off
EM_JS(char*, tavorine_page_query, (), {
    const query = window.location.search || "";
    const size = lengthBytesUTF8(query) + 1;
    const out = _malloc(size);
    stringToUTF8(query, out, size);
    return out;
});
// clang-format on

namespace {
std::optional<Content::BoardScene::Parts> board;

// Whatever covers the board and can be dismissed (a menu, a question, a preview, the lost notice)
// stands on the back router while it is shown.
bool SomethingOpen() {
    const Quorvel::UI::BackRouter* router = board ? board->Managers.Back.Get() : nullptr;
    return router != nullptr && router->Depth() > 0;
}
} // namespace

// The page's back (the back gesture or button): with a menu or a question open, the newest is
// closed as the escape key closes it (the key is sent the usual way) and the answer is 1; with
// nothing open the answer is 0 and the page leaves. The key is only sent while something is open,
// so that back never undoes a move.
extern "C" EMSCRIPTEN_KEEPALIVE int tavorine_back() {
    if (!SomethingOpen()) {
        return 0;
    }
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.sym = SDLK_AC_BACK;
    SDL_PushEvent(&key);
    key.type = SDL_KEYUP;
    key.key.state = SDL_RELEASED;
    SDL_PushEvent(&key);
    return 1;
}

// The browser build's start: the page address's query in place of a command line, the browser's
// services, the board scene, and the host that hands the frames to the page. main returns while
// the page goes on running the game.
int main() {
    char* query = tavorine_page_query();
    const App::UrlParameters::Result parameters = App::UrlParameters::Parse(query != nullptr ? query : "");
    std::free(query);
    const App::Options& options = parameters.Options;

    // Kept for as long as the page is open.
    static std::unique_ptr<Platform::WebServices> services;
    services = std::make_unique<Platform::WebServices>(options.Verbose);
    for (const std::string& warning : parameters.Warnings) {
        Platform::Log::Warning("App.UrlParameters - " + warning);
    }
    if (options.RandomSeed) {
        Platform::Services::Random().Seed(*options.RandomSeed);
    }

    static Content::BoardSceneOptions sceneOptions;
    sceneOptions.ProgressNotKept = !services->PersistentPreferences();
    // A browser refuses writes once the site's quota is full: the player hears of it then.
    sceneOptions.NoticeOnRefusedSave = true;
    sceneOptions.DebugPanels = options.DebugPanels;
    sceneOptions.WinAtFrame = options.WinAtFrame;

    Engine::HostOptions host;
    host.Title = "Tavorine";
    return Engine::Host(host).Run([](Engine::Scene& scene) {
        board = Content::BoardScene::Build(scene, sceneOptions);
        scene.CreateObject("WakeLockWatch").AddComponent<App::WakeLockWatch>();
    });
}
