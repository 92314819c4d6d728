#include "content/ManagersBuilder.h"

#include "content/SceneValues.h"
#include "content/UndoButtonState.h"
#include "content/sound/SoundScene.h"
#include "view/AutoWinAnimation.h"
#include "view/GameDistributionAnimation.h"

namespace Content {

using Quorvel::Manager::GameManager;

ManagersBuilder::Managers ManagersBuilder::Build(Engine::Scene& scene, const BoardLayout& layout,
                                                 const StackViewsBuilder::Views& views,
                                                 std::shared_ptr<const Quorvel::Data::CardData> skin) {
    Managers managers;

    Engine::SceneObject& skinObject = scene.CreateObject("SkinManager");
    auto& skinManager = skinObject.AddComponent<Quorvel::Manager::SkinManager>();
    skinManager.DefaultSkin = std::move(skin);
    managers.Skin = &skinManager;

    Engine::SceneObject& sizeObject = scene.CreateObject("CardSizeGetter");
    auto& sizeGetter = sizeObject.AddComponent<Quorvel::View::CardSizeGetter>();
    sizeGetter.SampleForWidth = layout.CardSample;
    sizeGetter.WidthHeightRatio = SceneValues::CARD_RATIO;
    managers.CardSize = &sizeGetter;

    Engine::SceneObject& gameObject = scene.CreateObject("GameManager");
    auto& game = gameObject.AddComponent<GameManager>();
    for (const auto& column : views.Columns) {
        game.BotCardStackViews.push_back(column);
    }
    for (const auto& foundation : views.Foundations) {
        game.AceCardStackViews.push_back(foundation);
    }
    game.DrawCardStackView = views.DrawPile;
    game.PlayZone = layout.PlayZone;
    game.GameCanvas = layout.BoardCanvas;
    game.LockerCanvas = layout.LockerCanvas;
    game.DraggedCardRect = layout.DraggedCardRect;
    game.MaxHandicapLevel = SceneValues::MAX_HANDICAP_LEVEL;
    game.MinHandicapLevel = SceneValues::MIN_HANDICAP_LEVEL;
    game.HandicapStep = SceneValues::HANDICAP_STEP;
    game.TapFlightDuration = SceneValues::TAP_FLIGHT_DURATION;
    managers.Game = &game;

    Content::SoundScene::Build(scene);
    auto& deal =
        scene.CreateObject("StartingAnimation").AddComponent<Quorvel::View::GameDistributionAnimation>();
    deal.TimeIntervalBetweenAnimation = SceneValues::DEAL_INTERVAL;
    deal.TravelTime = SceneValues::DEAL_TRAVEL_TIME;
    game.StartingAnimation = &deal;
    auto& run = scene.CreateObject("AutoWinAnimation").AddComponent<Quorvel::View::AutoWinAnimation>();
    run.MaxTimeBetweenCard = SceneValues::AUTO_WIN_MAX_TIME_BETWEEN_CARD;
    run.MinTimeBetweenCard = SceneValues::AUTO_WIN_MIN_TIME_BETWEEN_CARD;
    run.TimeBetweenCardAccelleration = SceneValues::AUTO_WIN_TIME_BETWEEN_CARD_ACCELLERATION;
    run.TravelAnimationDuration = SceneValues::AUTO_WIN_TRAVEL_ANIMATION_DURATION;
    run.Reset();
    game.AutoWinAnimation = &run;

    BindBar(layout);
    return managers;
}

void ManagersBuilder::BindBar(const BoardLayout& layout) {
    // Through Instance, so that a button never reaches a manager that has gone.
    layout.NewGame.Button->OnClick().AddListener([] {
        if (GameManager* manager = GameManager::Instance()) {
            manager->StartNewGame();
        }
    });
    auto& undoState = layout.Undo.Button->Object().AddComponent<UndoButtonState>();
    undoState.Target = layout.Undo.Button;
    undoState.Caption = Engine::Ref<Engine::Graphic>(layout.Undo.Label.Get());
    layout.Undo.Button->OnClick().AddListener([] {
        if (GameManager* manager = GameManager::Instance()) {
            manager->UndoMove();
        }
    });
}

} // namespace Content
