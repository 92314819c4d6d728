/*
 * Assembles the whole game scene in dependency order: the board layout, then the fitter, felt and
 * skin painter on top of it, then pools, views and managers, and last the features that need those
 * managers. Results are gathered in one Parts value, and later steps read what earlier ones stored
 * there, so the order of the calls is part of the wiring. The board is fitted and the skin painted
 * ahead before WirePictures and the managers take pictures from the painter.
 */
#include "content/BoardScene.h"

#include "content/BoardLayoutBuilder.h"
#include "content/SceneValues.h"
#include "content/StillCelebrationBuilder.h"
#include "controller/PlayerProfile.h"
#include "debug/WinAtFrame.h"
#include "manager/GameManager.h"

namespace Content {

BoardScene::Parts BoardScene::Build(Engine::Scene& scene, const BoardSceneOptions& options) {
    Parts parts;
    parts.Layout = BoardLayoutBuilder::Build(scene);
    // A reference into parts, not a copy: WirePictures, which gets parts, and the builders, which
    // get layout, work on the same object.
    BoardLayout& layout = parts.Layout;

    Engine::SceneObject& canvasObject = layout.BoardCanvas->Object();
    Quorvel::View::BoardFitter& fitter = canvasObject.AddComponent<Quorvel::View::BoardFitter>();
    fitter.ReferenceResolution = SceneValues::REFERENCE_RESOLUTION;
    fitter.MaxFrameWidth = SceneValues::BOARD_WIDTH;
    fitter.BoardCanvas = layout.BoardCanvas;
    fitter.BoardFrame = layout.BoardFrame;
    parts.Fitter = &fitter;

    FeltBackground& felt = layout.Felt->AddComponent<FeltBackground>();
    parts.Felt = &felt;

    // After the canvas and the fitter: it wakes once the card's size in pixels is known.
    Engine::SceneObject& skinObject = scene.CreateObject("Skin");
    SkinPainter& skin = skinObject.AddComponent<SkinPainter>();
    skin.BoardCanvas = layout.BoardCanvas;
    skin.CardSample = layout.CardSample;
    skin.SkinFolder = options.SkinFolder;
    // The game manager is built further down, so it is looked up at each call instead of being
    // captured here. Until there is an instance with a profile, the answer is Two.
    skin.WantedColours = [] {
        const Quorvel::Manager::GameManager* manager = Quorvel::Manager::GameManager::Instance();
        const bool four = manager != nullptr && manager->PlayerProfile() != nullptr &&
                          manager->PlayerProfile()->FourColourSuits;
        return four ? SuitColours::Four : SuitColours::Two;
    };
    parts.Skin = &skin;
    // The card fronts take longest to make: with the canvas and the board fitted to the screen now,
    // they are painted meanwhile.
    layout.BoardCanvas->ApplyScreen();
    fitter.Fit();
    skin.PaintAhead();

    WirePictures(parts);

    parts.Pools = PoolRegistryBuilder::Build(scene);
    // Views need the card template from the pools, and the managers need the views, so these three
    // lines cannot change places.
    parts.Views = StackViewsBuilder::Build(scene, layout, parts.Pools.CardViewTemplate);
    parts.Managers = ManagersBuilder::Build(scene, layout, parts.Views, skin.Skin());
    parts.Managers.Game->WinnableDealsAtStart = options.WinnableDeals;
    parts.Hints = HintScene::Build(scene, layout, parts.Managers.Game, parts.Managers.Back);
    parts.Celebration = CelebrationScene::Build(scene, parts.Managers.Game);
    // Set from here because it needs both the finished popup and the painter's skin, and
    // CelebrationScene::Build is not given the skin.
    parts.Celebration.Manager->StillCelebration =
        StillCelebrationBuilder::Build(scene, parts.Celebration.Popup, skin.Skin());
    if (options.DebugPanels) {
        parts.Debug = DebugPanelsBuilder::Build(scene, parts.Managers.Game);
        parts.Managers.Game->DeleteKeyEnabled = true;
    }
    // Tests whether a frame was given, not its value: frame 0 still creates the component.
    if (options.WinAtFrame) {
        auto& winAt = scene.CreateObject("WinAtFrame").AddComponent<WinAtFrame>();
        winAt.Frame = *options.WinAtFrame;
        winAt.Manager = parts.Managers.Game;
    }
    parts.SaveRetry =
        &scene.CreateObject("StagedSaveRetry").AddComponent<Quorvel::Manager::StagedSaveRetry>();
    // The two notices exclude each other. With ProgressNotKept set, NoticeOnRefusedSave is ignored
    // and the save retry gets no notice; with neither set, UnsavedNotice stays empty.
    if (options.ProgressNotKept) {
        parts.UnsavedNotice = &UnsavedProgressNoticeBuilder::Build(scene);
    } else if (options.NoticeOnRefusedSave) {
        Quorvel::UI::UnsavedProgressNotice& notice = UnsavedProgressNoticeBuilder::Build(scene);
        notice.Object().SetActive(false);
        parts.UnsavedNotice = &notice;
        parts.SaveRetry->NoticeOnRefusal = &notice;
    }
    // After the celebration: one collection button per win animation, named after its template.
    std::vector<std::string> names;
    // Names keep the order of the templates, so the name at index 2 belongs to the template at
    // index 2.
    for (const auto& animation : parts.Celebration.Manager->AnimationTemplates) {
        names.push_back(animation->Name());
    }
    parts.Menus = MenusBuilder::Build(scene, layout, names, parts.Managers.Game, parts.Managers.Back);
    parts.Keys = KeyboardPlayBuilder::Build(scene, layout, parts.Managers, parts.Hints, parts.Celebration,
                                            parts.Menus);
    return parts;
}

// Foundations and columns share one empty-place picture, while the draw pile has its own for an
// empty stock. Skin() is dereferenced for the card back, so the painter must already have a skin
// when this runs.
void BoardScene::WirePictures(Parts& parts) {
    BoardLayout& layout = parts.Layout;
    const SkinPainter& skin = *parts.Skin;
    for (BoardLayout::Foundation& foundation : layout.Foundations) {
        foundation.Outline->SetPicture(skin.EmptyPlace());
    }
    for (BoardLayout::Column& column : layout.Columns) {
        column.EmptyCardImage->SetPicture(skin.EmptyPlace());
    }
    layout.Pile.DrawCard->SetPicture(skin.Skin()->CardBack);
    layout.Pile.DrawCardEmpty->SetPicture(skin.EmptyStock());
}

} // namespace Content
