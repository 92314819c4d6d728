/*
 * Creates the scene objects for the managers, the two animations, the back router and the new-game
 * question, and ties them together through references. Many of these links run both ways: the
 * stack views and animations point at the game manager, which in turn holds them. The game manager
 * is therefore created before the animations, the router and the question. BindBar comes last,
 * once the game and the question exist, and gives the New game and Undo buttons their click
 * listeners and state components.
 */
#include "content/ManagersBuilder.h"

#include "content/DialogBuilder.h"
#include "content/SceneValues.h"
#include "content/sound/SoundScene.h"
#include "controller/Game.h"
#include "manager/PushNotifManager.h"
#include "platform/Services.h"
#include "ui/ButtonAvailability.h"
#include "ui/UndoButtonState.h"
#include "view/AutoWinAnimation.h"
#include "view/GameDistributionAnimation.h"
#include "view/StartupCurtain.h"

namespace Content {

using Quorvel::Manager::GameManager;

ManagersBuilder::Managers ManagersBuilder::Build(Engine::Scene& scene, const BoardLayout& layout,
                                                 const StackViewsBuilder::Views& views,
                                                 std::shared_ptr<const Quorvel::Data::CardData> skin) {
    Managers managers;

    Engine::SceneObject& skinObject = scene.CreateObject("SkinManager");
    auto& skinManager = skinObject.AddComponent<Quorvel::Manager::SkinManager>();
    // `skin` has been moved from after this line and must not be used further down.
    skinManager.DefaultSkin = std::move(skin);
    managers.Skin = &skinManager;

    Engine::SceneObject& sizeObject = scene.CreateObject("CardSizeGetter");
    auto& sizeGetter = sizeObject.AddComponent<Quorvel::View::CardSizeGetter>();
    sizeGetter.SampleForWidth = layout.CardSample;
    sizeGetter.WidthHeightRatio = SceneValues::CARD_RATIO;
    managers.CardSize = &sizeGetter;

    Engine::SceneObject& gameObject = scene.CreateObject("GameManager");
    auto& game = gameObject.AddComponent<GameManager>();
    // The game's column list takes the order of views.Columns, and each view gets its link back in
    // the same step; the foundations below work alike.
    for (const auto& column : views.Columns) {
        game.BotCardStackViews.push_back(column);
        column->Manager = &game;
    }
    for (const auto& foundation : views.Foundations) {
        game.AceCardStackViews.push_back(foundation);
        foundation->Manager = &game;
    }
    game.DrawCardStackView = views.DrawPile;
    views.DrawPile->Manager = &game;
    game.PlayZone = layout.PlayZone;
    game.GameCanvas = layout.BoardCanvas;
    game.LockerCanvas = layout.LockerCanvas;
    game.DraggedCardRect = layout.DraggedCardRect;
    game.MaxHandicapLevel = SceneValues::MAX_HANDICAP_LEVEL;
    game.MinHandicapLevel = SceneValues::MIN_HANDICAP_LEVEL;
    game.HandicapStep = SceneValues::HANDICAP_STEP;
    game.TapFlightDuration = SceneValues::TAP_FLIGHT_DURATION;
    managers.Game = &game;
    // The size getter was created before the game manager, so its link back can only be set here.
    sizeGetter.Manager = &game;
    gameObject.AddComponent<Quorvel::View::StartupCurtain>().Manager = &game;
    auto& back = gameObject.AddComponent<Quorvel::UI::BackRouter>();
    back.Manager = &game;
    managers.Back = &back;

    Content::SoundScene::Build(scene);
    auto& deal =
        scene.CreateObject("StartingAnimation").AddComponent<Quorvel::View::GameDistributionAnimation>();
    deal.Manager = &game;
    deal.TimeIntervalBetweenAnimation = SceneValues::DEAL_INTERVAL;
    deal.TravelTime = SceneValues::DEAL_TRAVEL_TIME;
    game.StartingAnimation = &deal;
    auto& run = scene.CreateObject("AutoWinAnimation").AddComponent<Quorvel::View::AutoWinAnimation>();
    run.Manager = &game;
    run.MaxTimeBetweenCard = SceneValues::AUTO_WIN_MAX_TIME_BETWEEN_CARD;
    run.MinTimeBetweenCard = SceneValues::AUTO_WIN_MIN_TIME_BETWEEN_CARD;
    run.TimeBetweenCardAccelleration = SceneValues::AUTO_WIN_TIME_BETWEEN_CARD_ACCELLERATION;
    run.TravelAnimationDuration = SceneValues::AUTO_WIN_TRAVEL_ANIMATION_DURATION;
    run.MaxRunSeconds = SceneValues::AUTO_WIN_MAX_RUN_SECONDS;
    // Called after the timing fields are set, so that it runs with the scene's values.
    run.Reset();
    game.AutoWinAnimation = &run;

    auto& reminder =
        scene.CreateObject("PushNotifManager").AddComponent<Quorvel::Manager::PushNotifManager>();
    reminder.GameNotifManager = Platform::Services::SharedNotifications();

    managers.NewGameConfirm = &DialogBuilder::BuildQuestion(scene, "NewGameConfirm", "Abandon this game?",
                                                            "Abandon", "Keep playing");
    // BuildQuestion receives only the scene and the texts, so the question's manager and router
    // are set here, before BindBar hands it to the button.
    managers.NewGameConfirm->Manager = &game;
    managers.NewGameConfirm->Router = managers.Back;
    BindBar(layout, managers.Game, managers.NewGameConfirm);
    return managers;
}

void ManagersBuilder::BindBar(const BoardLayout& layout, const Engine::Ref<GameManager>& game,
                              const Engine::Ref<Quorvel::UI::ConfirmDialog>& newGameConfirm) {
    // Through a handle, so that a button never reaches a manager that has gone.
    layout.NewGame.Button->OnClick().AddListener([game, newGameConfirm] {
        GameManager* manager = game.Get();
        if (manager == nullptr) {
            return;
        }
        // A game in play is dropped (and the handicap may rise) only once the player says so; a
        // won or untouched one goes at once.
        const Quorvel::Controller::Game* current = manager->Game();
        // The question is asked only when all four conditions hold. With no dialog, no current
        // game, a won game or an empty move list, control falls through to StartNewGame; one
        // player move in an unfinished game is enough to ask.
        if (newGameConfirm && current != nullptr && !current->IsWon() && !current->PlayerMoves().empty()) {
            // The answer may come much later, so the callback looks the manager up again instead
            // of keeping the pointer found above.
            newGameConfirm->Ask([game] {
                if (GameManager* asked = game.Get()) {
                    asked->StartNewGame();
                }
            });
            // Without this return the new game would start at once, behind the open question.
            return;
        }
        manager->StartNewGame();
    });
    // The state components sit on the buttons' own objects and are given the label as well as the
    // button, both for New game and for Undo.
    auto& newGameState = layout.NewGame.Button->Object().AddComponent<Quorvel::UI::ButtonAvailability>();
    newGameState.Manager = game;
    newGameState.Target = layout.NewGame.Button;
    newGameState.Caption = Engine::Ref<Engine::Graphic>(layout.NewGame.Label.Get());
    auto& undoState = layout.Undo.Button->Object().AddComponent<Quorvel::UI::UndoButtonState>();
    undoState.Manager = game;
    undoState.Target = layout.Undo.Button;
    undoState.Caption = Engine::Ref<Engine::Graphic>(layout.Undo.Label.Get());
    // Undo goes straight to the manager, with no question first.
    layout.Undo.Button->OnClick().AddListener([game] {
        if (GameManager* manager = game.Get()) {
            manager->UndoMove();
        }
    });
}

} // namespace Content
