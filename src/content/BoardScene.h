#pragma once

#include <filesystem>
#include <optional>

#include "content/BoardLayout.h"
#include "content/CelebrationScene.h"
#include "content/DebugPanelsBuilder.h"
#include "content/FeltBackground.h"
#include "content/HintScene.h"
#include "content/KeyboardPlayBuilder.h"
#include "content/ManagersBuilder.h"
#include "content/MenusBuilder.h"
#include "content/PoolRegistryBuilder.h"
#include "content/SkinPainter.h"
#include "content/StackViewsBuilder.h"
#include "content/UnsavedProgressNoticeBuilder.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "manager/StagedSaveRetry.h"
#include "view/BoardFitter.h"

namespace Content {

struct BoardSceneOptions {
    // A folder of PNG files that replace the painted card pictures they name.
    std::optional<std::filesystem::path> SkinFolder;
    // Debugging aids: the developers' panels; the celebration played at that frame.
    bool DebugPanels = false;
    std::optional<int> WinAtFrame;
    // This run's progress is not kept (the preference store cannot write): say so once.
    bool ProgressNotKept = false;
    // Say it also when the store refuses a save later on (a browser's full quota), once.
    bool NoticeOnRefusedSave = false;
    // Switches the profile's winnable-deals option on.
    bool WinnableDeals = false;
};

// The game's scene, built in code: the board's canvases and layout, the pictures painted for
// the window, and the game's managers, pools and views wired to them. Build it inside the
// host's build scope (Engine::Host does), so that every component wakes with its fields set.
class BoardScene {
public:
    struct Parts {
        BoardLayout Layout;
        Engine::Ref<Quorvel::View::BoardFitter> Fitter;
        Engine::Ref<FeltBackground> Felt;
        Engine::Ref<SkinPainter> Skin;
        PoolRegistryBuilder::Pools Pools;
        StackViewsBuilder::Views Views;
        ManagersBuilder::Managers Managers;
        HintScene::Parts Hints;
        CelebrationScene::Parts Celebration;
        // Only with the debug panels.
        DebugPanelsBuilder::Panels Debug;
        Engine::Ref<Quorvel::Manager::StagedSaveRetry> SaveRetry;
        Engine::Ref<Quorvel::UI::UnsavedProgressNotice> UnsavedNotice;
        MenusBuilder::Menus Menus;
        Engine::Ref<Quorvel::UI::KeyboardPlay> Keys;
    };

    static Parts Build(Engine::Scene& scene, const BoardSceneOptions& options = {});

private:
    static void WirePictures(Parts& parts);
};

} // namespace Content
