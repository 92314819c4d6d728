/*
 * Builds the celebration's canvas in two halves, a dimmed background with a banner and a panel
 * with texts and a button, each played by its own animator. Both animators get a controller of the
 * same three-state shape from one helper. The handles gathered in the popup record link the steps:
 * the background must be built before the panel, because the panel's clips also drive the dim
 * image. The texts are not set while building; entering the panel's "Show" state reads them from
 * the running managers.
 */
#include "content/WinPopupBuilder.h"

#include <string>

#include "animation/AnimationEvents.h"
#include "animation/ResetWinPopup.h"
#include "content/CelebrationValues.h"
#include "content/PanelPicture.h"
#include "content/SceneValues.h"
#include "content/StatisticsTexts.h"
#include "content/UiFactory.h"
#include "content/animations/AnimationKit.h"
#include "controller/Game.h"
#include "controller/Statistics.h"
#include "engine/animation/AnimatorController.h"
#include "engine/ui/RectTransform.h"
#include "manager/GameManager.h"
#include "manager/WinAnimationManager.h"

namespace Content {

using Kit = AnimationKit;
using Quorvel::Manager::WinAnimationManager;
using V = CelebrationValues;

namespace {

// Anchors and pivot all sit in the middle, so `y` is the distance between the object's centre and
// its parent's centre, whatever the two sizes are.
Engine::SceneObject& Centred(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, float width,
                             float height, float y) {
    Engine::SceneObject& object = scene.CreateObject(name, &parent);
    Engine::RectTransform& rect = object.Transform();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({width, height});
    rect.SetAnchoredPosition({0.0f, y});
    return object;
}

// Returns the image rather than the picture component, because callers need a graphic to fade or
// to use as a button's target.
Engine::Image& Panel(Engine::SceneObject& object, Engine::Color fill, Engine::Color edge, float radius,
                     bool catches) {
    PanelPicture& panel = PanelPicture::AddTo(object, fill, edge, radius, catches);
    panel.EdgeWidth = 5.0f;
    return *panel.Target.Get();
}

Engine::Label& Line(Engine::Scene& scene, Engine::SceneObject& parent, const char* name, float y,
                    float fontSize, Engine::Color color, bool bold, const char* text = "") {
    // The row leaves 30 units free on each side of the panel, and its height follows the font:
    // size 50 gives a row 80 high.
    Engine::SceneObject& row = Centred(scene, parent, name, V::PANEL_WIDTH - 60.0f, fontSize * 1.6f, y);
    return UiFactory::AddLabel(scene, row, text, fontSize, color, bold);
}

// The first state holds the hidden pose until the play parameter is true, the second plays its
// clip once through, and "Shown" follows at its end with no transition out. Transitions name their
// target, so they can be added before the state they lead to.
std::shared_ptr<Engine::AnimatorController> Controller(std::shared_ptr<Engine::AnimationClip> hidden,
                                                       std::shared_ptr<Engine::AnimationClip> play,
                                                       const char* first, const char* playing) {
    auto controller = std::make_shared<Engine::AnimatorController>();
    controller->AddState(first, std::move(hidden)).AddTransition(playing).WhenTrue(WinAnimationManager::PLAY);
    auto& state = controller->AddState(playing, std::move(play));
    ResetWinPopup::AttachTo(state);
    state.AddTransition("Shown").AfterExitTime();
    controller->AddState("Shown");
    return controller;
}

} // namespace

WinPopupBuilder::Popup WinPopupBuilder::Build(Engine::Scene& scene,
                                              const Engine::Ref<Quorvel::Manager::GameManager>& manager) {
    Popup popup;
    Engine::SceneObject& canvasObject = scene.CreateObject("WinPopupCanvas");
    auto& canvas = canvasObject.AddComponent<Engine::Canvas>();
    canvas.SetSortOrder(V::POPUP_ORDER_OUTSIDE_MENU);
    canvas.SetReferenceResolution(SceneValues::REFERENCE_RESOLUTION);
    popup.Canvas = &canvas;
    BuildBackground(scene, canvasObject, popup);
    BuildPanel(scene, canvasObject, popup, manager);
    // Hidden last, once both halves are complete; the canvas has to be activated before the
    // celebration can be seen.
    canvasObject.SetActive(false);
    return popup;
}

void WinPopupBuilder::BuildBackground(Engine::Scene& scene, Engine::SceneObject& canvas, Popup& popup) {
    Engine::SceneObject& background = UiFactory::Stretched(scene, canvas, "Background");
    // Not a pointer target while the celebration plays: the bar's "New game" stays in reach.
    Engine::SceneObject& dimObject = UiFactory::Stretched(scene, background, "Dim");
    Engine::Image& dim = UiFactory::AddImage(dimObject, V::DIM_COLOR, false);
    popup.Dim = &dim;

    Engine::SceneObject& banner =
        Centred(scene, background, "Banner", V::BANNER_WIDTH, V::BANNER_HEIGHT, 0.0f);
    Engine::Image& face = Panel(banner, V::BANNER_FILL, V::GOLD, 40.0f, false);
    Engine::Label& title = UiFactory::AddLabel(scene, banner, "You won!", V::BANNER_FONT_SIZE, V::GOLD, true);
    popup.Banner = &banner;

    // Both keys of each curve lie at time 0 with the same value, which makes the clip a fixed
    // pose: dim transparent, banner not shown.
    auto hidden = std::make_shared<Engine::AnimationClip>();
    Kit::Alpha(*hidden, dim, Kit::Linear(0.0f, 0.0f, 0.0f, 0.0f));
    Kit::Shown(*hidden, banner, Kit::Linear(0.0f, 0.0f, 0.0f, 0.0f));

    Engine::RectTransform& rect = banner.Transform();
    auto play = std::make_shared<Engine::AnimationClip>();
    Kit::Alpha(*play, dim, Kit::Ease(0.0f, 0.0f, 0.5f, V::DIM_ALPHA));
    Kit::Shown(*play, banner, Kit::Linear(0.0f, 1.0f, 0.0f, 1.0f));
    // The banner starts 1150 units below the centre, arrives at 0.55 s, rests there until 1.05 s
    // and then takes 0.4 s to reach its resting place.
    Kit::AnchoredY(
        *play, rect,
        Kit::Smooth({{0.0f, -1150.0f}, {0.55f, 0.0f}, {1.05f, 0.0f}, {1.45f, V::BANNER_RESTING_Y}}));
    // Grows slightly past full size and settles by 0.62 s, then pulses once while the banner
    // stands still. The last two keys share their times with the position track, so the move away
    // and the change of size run together.
    Kit::Scale(*play, rect,
               Kit::Smooth({{0.0f, 0.55f},
                            {0.45f, 1.08f},
                            {0.62f, 1.0f},
                            {0.85f, 1.025f},
                            {1.05f, 1.0f},
                            {1.45f, V::BANNER_RESTING_SCALE}}));
    Kit::Alpha(*play, face, Kit::Ease(0.0f, 0.0f, 0.3f, 1.0f));
    // Starts 0.1 s after the face's fade and ends at 0.4 s, so the title is fully opaque before
    // the banner reaches the middle.
    Kit::Alpha(*play, title, Kit::Ease(0.1f, 0.0f, 0.4f, 1.0f));
    // The event is known only by this text, so renaming it means changing whatever handles it too.
    play->AddEvent(V::BACKGROUND_SECONDS, "AnimEvent_BackgroundAnimEnd");

    background.AddComponent<Quorvel::Animation::AnimationEvents>();
    auto& animator = background.AddComponent<Engine::Animator>();
    animator.SetController(Controller(hidden, play, "Idle", "Play"));
    popup.Background = &animator;
}

void WinPopupBuilder::BuildPanel(Engine::Scene& scene, Engine::SceneObject& canvas, Popup& popup,
                                 const Engine::Ref<Quorvel::Manager::GameManager>& manager) {
    Engine::SceneObject& root = UiFactory::Stretched(scene, canvas, "WinPopup");
    Engine::SceneObject& panel = Centred(scene, root, "Panel", V::PANEL_WIDTH, V::PANEL_HEIGHT, V::PANEL_Y);
    // The panel catches the pointer: nothing beneath it is pressed through it.
    Panel(panel, V::PANEL_FILL, V::GOLD, 48.0f, true);
    popup.Panel = &panel;
    // The title's label is not kept, since its text is fixed; the four lines below it are stored
    // for FillTexts.
    Line(scene, panel, "Title", 255.0f, V::TITLE_FONT_SIZE, V::GOLD, true, "Well played!");
    popup.Caption = &Line(scene, panel, "Caption", 135.0f, V::CAPTION_FONT_SIZE, V::SOFT_TEXT, false);
    popup.AnimationName = &Line(scene, panel, "AnimationName", 55.0f, V::NAME_FONT_SIZE, V::TEXT, true);
    popup.Unlocked = &Line(scene, panel, "Unlocked", -25.0f, V::COUNT_FONT_SIZE, V::SOFT_TEXT, false);
    popup.Result = &Line(scene, panel, "Result", -95.0f, V::COUNT_FONT_SIZE, V::TEXT, false);

    Engine::SceneObject& buttonObject =
        Centred(scene, panel, "NewGameButton", V::BUTTON_WIDTH, V::BUTTON_HEIGHT, -225.0f);
    Engine::Image& face = Panel(buttonObject, SceneValues::BAR_BUTTON_COLOR, V::GOLD, 30.0f, true);
    auto& button = buttonObject.AddComponent<Engine::Button>();
    button.SetTargetGraphic(Engine::Ref<Engine::Graphic>(&face));
    UiFactory::AddLabel(scene, buttonObject, "New game", V::BUTTON_FONT_SIZE, V::TEXT, true);
    // The handle is captured by value and resolved at each click, so a click after the manager has
    // gone does nothing.
    button.OnClick().AddListener([manager] {
        if (Quorvel::Manager::GameManager* game = manager.Get()) {
            game->StartNewGame();
        }
    });
    popup.NewGame = &button;

    Engine::RectTransform& rect = panel.Transform();
    // Needs the dim image stored by BuildBackground. That half's animator fades the image, while
    // this one only switches whether it catches the pointer, so the two drive different
    // properties.
    Engine::Image& dim = *popup.Dim;
    auto hidden = std::make_shared<Engine::AnimationClip>();
    Kit::Shown(*hidden, panel, Kit::Linear(0.0f, 0.0f, 0.0f, 0.0f));
    Kit::Scale(*hidden, rect, Kit::Linear(0.0f, 0.3f, 0.0f, 0.3f));
    Kit::Catches(*hidden, dim, Kit::Linear(0.0f, 0.0f, 0.0f, 0.0f));
    auto play = std::make_shared<Engine::AnimationClip>();
    Kit::Shown(*play, panel, Kit::Linear(0.0f, 1.0f, 0.0f, 1.0f));
    // Starts from the 0.3 of the hidden pose, so there is no jump, and overshoots to 1.06 before
    // settling. POPUP_SECONDS must stay above 0.28 to keep the keys in order.
    Kit::Scale(*play, rect, Kit::Smooth({{0.0f, 0.3f}, {0.28f, 1.06f}, {V::POPUP_SECONDS, 1.0f}}));
    // Once the popup is up, the board beneath waits for the popup's button.
    Kit::Catches(*play, dim, Kit::Linear(0.0f, 1.0f, 0.0f, 1.0f));

    auto controller = Controller(hidden, play, "Hidden", "Show");
    // The callback keeps its own copy of the handles, so every label FillTexts uses must be stored
    // before this line. The copy lacks the panel's animator, which is set later and which
    // FillTexts does not read.
    Popup texts = popup;
    // The name must match the playing state passed to Controller above, as the found state is used
    // directly.
    controller->FindState("Show")->OnEnter.push_back([texts](Engine::Animator&) { FillTexts(texts); });
    auto& animator = root.AddComponent<Engine::Animator>();
    animator.SetController(controller);
    popup.Popup = &animator;
}

void WinPopupBuilder::FillTexts(const Popup& popup) {
    const WinAnimationManager* manager = WinAnimationManager::Instance();
    // Without a manager or one of these three labels nothing is written at all, while the result
    // line is optional and checked separately below.
    if (manager == nullptr || !popup.Caption || !popup.AnimationName || !popup.Unlocked) {
        return;
    }
    const int index = manager->LastAnimationIndex();
    const int count = manager->AnimationCount();
    const int unlocked = manager->UnlockedAnimationCount();
    // The index is checked against both ends before it is used, and the slot itself may still be
    // empty; each of these cases falls to the plain "won" text.
    if (index >= 0 && index < count &&
        manager->AnimationTemplates[static_cast<std::size_t>(index)] != nullptr) {
        popup.Caption->SetText(manager->LastAnimationUnlocked() ? "New animation unlocked" : "Win animation");
        popup.AnimationName->SetText(manager->AnimationTemplates[static_cast<std::size_t>(index)]->Name());
    } else {
        // No animation played: a won game restored after its celebration, or no template to play.
        popup.Caption->SetText("This game is won");
        popup.AnimationName->SetText("");
    }
    if (popup.Result) {
        const Quorvel::Manager::GameManager* game = Quorvel::Manager::GameManager::Instance();
        const Quorvel::Controller::Game* won = game != nullptr ? game->Game() : nullptr;
        const Quorvel::Controller::Statistics* statistics = game != nullptr ? game->Statistics() : nullptr;
        // Without a game or its statistics the line is cleared, so that no result from an earlier
        // win stays on the panel.
        popup.Result->SetText(won != nullptr && statistics != nullptr
                                  ? StatisticsTexts::WinLine(won->PlayMilliseconds(),
                                                             won->PlayerMoves().size(),
                                                             statistics->CurrentStreak())
                                  : std::string());
    }
    // With 3 of 8 unlocked this reads "3 of 8 animations unlocked"; at 8 it becomes "All 8
    // animations unlocked".
    popup.Unlocked->SetText(unlocked >= count ? "All " + std::to_string(count) + " animations unlocked"
                                              : std::to_string(unlocked) + " of " + std::to_string(count) +
                                                    " animations unlocked");
}

} // namespace Content
