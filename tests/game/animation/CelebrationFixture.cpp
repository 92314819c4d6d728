/*
 * Builds a whole win celebration around a started board and drives it for the tests. The
 * constructor makes the popup canvas with its two animators, a 3D stage with a camera, the canvas
 * that displays that stage, and a manager wired to all of them and given small animation
 * templates. The tests then call RunUntil to advance to a given beat, or Celebrate to play one
 * animation through to its end. What happens on the way is noted in vectors that the fixture owns,
 * and the animator callbacks and templates write to them by reference.
 */
#include "game/animation/CelebrationFixture.h"

#include "animation/AnimationCard3D.h"
#include "animation/CardInAnimationHolder.h"
#include "animation/ResetWinPopup.h"
#include "controller/PlayerProfile.h"
#include "engine/stage/Camera3D.h"
#include "model/PlayerProfileModelJson.h"

namespace AnimationTest {

using Engine::AnimationClip;
using Engine::AnimatorController;
using Engine::SceneObject;
using Quorvel::Manager::WinAnimationManager;

namespace {

// Idle waits for the PLAY flag, Run plays a clip that carries nothing but its end event, and Done
// has no way out. Transitions name their target, so a state may be referred to before it is added.
std::shared_ptr<const AnimatorController> BackgroundController() {
    auto run = std::make_shared<AnimationClip>();
    run->AddEvent(Celebration::BACKGROUND_SECONDS, "AnimEvent_BackgroundAnimEnd");
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Idle").AddTransition("Run").WhenTrue(WinAnimationManager::PLAY);
    auto& running = controller->AddState("Run", run);
    ResetWinPopup::AttachTo(running);
    running.AddTransition("Done").AfterExitTime();
    controller->AddState("Done");
    return controller;
}

// Notes the animator's frame count each time Shown is entered, so a test can tell when the popup
// appeared and how often. The vector is captured by reference and must outlive the controller.
std::shared_ptr<const AnimatorController> PopupController(std::vector<std::int64_t>& shownAt) {
    auto controller = std::make_shared<AnimatorController>();
    controller->AddState("Hidden").AddTransition("Shown").WhenTrue(WinAnimationManager::PLAY);
    auto& shown = controller->AddState("Shown");
    ResetWinPopup::AttachTo(shown);
    shown.OnEnter.push_back([&shownAt](Engine::Animator& a) { shownAt.push_back(a.FrameCount()); });
    return controller;
}

// The builder runs for each clone and not here, so the kind is captured by value, while the vector
// is captured by reference and must outlive the template. The fake trail sits below the holder,
// which can therefore reach it, and each cleaning adds the trail object's name to the vector.
std::shared_ptr<const Engine::Template> MakeTemplate(const std::string& name, bool threeD,
                                                     std::vector<std::string>& cleared) {
    return std::make_shared<const Engine::Template>(name, [threeD, &cleared](SceneObject& root) {
        Engine::Scene& scene = root.GetScene();
        root.AddComponent<Quorvel::Animation::AnimationEvents>().Delay = 0.25f;
        root.AddComponent<Quorvel::Animation::CardInAnimationHolder>();
        auto& trail = scene.CreateObject(threeD ? "trail3d" : "trail", &root).AddComponent<FakeTrail>();
        trail.Journal = &cleared;
        trail.ThreeD = threeD;
        if (threeD) {
            root.AddComponent<AnimationCard3D>();
            auto& place = root.AddComponent<Engine::Transform3D>();
            // None of the values in either branch are defaults, so a clone that lost its own
            // placement can be told from one that kept it.
            place.SetLocalEulerAngles({0.0f, 0.0f, 30.0f});
            place.SetLocalScale({1.5f, 1.5f, 1.5f});
        } else {
            root.Transform().SetLocalScale({0.5f, 0.5f});
            root.Transform().SetAnchoredPosition({40.0f, 0.0f});
        }
    });
}

} // namespace

Celebration::Celebration(CelebrationOptions options) {
    Board.StartUp();
    Platform::Services::SetRandom(Random);
    Engine::Scene& scene = Board.Scene;
    Engine::BuildScope scope(scene);

    SceneObject& popupCanvas = scene.CreateObject("WinPopupCanvas");
    PopupCanvas = &popupCanvas.AddComponent<Engine::Canvas>();
    PopupCanvas->SetSortOrder(WinAnimationManager::DEFAULT_ORDER_OUTSIDE_MENU);
    SceneObject& background = scene.CreateObject("Background", &popupCanvas);
    background.AddComponent<Quorvel::Animation::AnimationEvents>();
    Background = &background.AddComponent<Engine::Animator>();
    Background->SetController(BackgroundController());
    Popup = &scene.CreateObject("Popup", &popupCanvas).AddComponent<Engine::Animator>();
    Popup->SetController(PopupController(PopupShownAt));
    // The canvas is switched off once its children are complete, so neither animator advances
    // until the canvas is shown.
    popupCanvas.SetActive(false);

    SceneObject& stage = scene.CreateObject("Stage");
    stage.AddComponent<Engine::Transform3D>();
    SceneObject& eye = scene.CreateObject("Camera", &stage);
    eye.AddComponent<Engine::Transform3D>();
    auto& camera = eye.AddComponent<Engine::Camera3D>();
    SceneObject& root3D = scene.CreateObject("Animation3DRoot", &stage);
    Root3D = &root3D.AddComponent<Engine::Transform3D>();
    // A clone scaled 1.5 under this root has a world scale of 3.
    Root3D->SetLocalScale({2.0f, 2.0f, 2.0f});

    SceneObject& animationCanvas = scene.CreateObject("AnimationCanvas");
    animationCanvas.AddComponent<Engine::Canvas>().SetSortOrder(125);
    Canvas = &animationCanvas.AddComponent<Quorvel::Manager::AnimationCanvas>();
    Canvas->CanvasRT = &animationCanvas.Transform();
    SceneObject& display = scene.CreateObject("Card3DDisplay", &animationCanvas);
    // Anchored to the parent's full height at its middle, with a size delta of 300 by 0: the
    // display is 300 wide and as high as the canvas.
    display.Transform().SetAnchors({0.5f, 0.0f}, {0.5f, 1.0f});
    display.Transform().SetSizeDelta({300.0f, 0.0f});
    Display = &display.AddComponent<Engine::StageView>();
    Display->Camera = &camera;
    Display->StageRoot = &stage;
    Canvas->Card3DDisplay = Display;
    Canvas->Animation3DRoot = Root3D;
    animationCanvas.SetActive(false);

    Manager = &scene.CreateObject("WinAnimationManager").AddComponent<WinAnimationManager>();
    Manager->WinPopupCanvas = PopupCanvas;
    Manager->WinPopupAnimator = Popup;
    Manager->BackgroundAnimator = Background;
    Manager->AnimationCanvas = Canvas;
    for (int i = 0; i < options.Templates; ++i) {
        // Templates are told apart by index: with three templates and ThreeD holding 1, anim1
        // alone is 3D. An index outside the range matches nothing.
        bool threeD = std::find(options.ThreeD.begin(), options.ThreeD.end(), i) != options.ThreeD.end();
        Manager->AnimationTemplates.push_back(MakeTemplate("anim" + std::to_string(i), threeD, Cleared));
    }
}

Celebration::~Celebration() = default;

// Looks at the beat before each frame, so it runs none when the beat is already there. Returns
// false when the limit runs out first; the last comparison still catches a beat reached on the
// final frame.
bool Celebration::RunUntil(WinAnimationManager::Beat beat, int limit) {
    for (int i = 0; i < limit && Manager->CurrentBeat() != beat; ++i) {
        Frames(1);
    }
    return Manager->CurrentBeat() == beat;
}

Quorvel::Animation::AnimationEvents* Celebration::PlayingEvents() const {
    SceneObject* clone = Playing();
    return clone != nullptr ? clone->GetComponent<Quorvel::Animation::AnimationEvents>() : nullptr;
}

// Ends the animation by calling its end event directly, so no test depends on a clip's length.
// Returns an empty string when the animation beat is not reached or nothing is playing.
std::string Celebration::Celebrate() {
    Manager->ShowWinCanvas();
    if (!RunUntil(WinAnimationManager::Beat::Animation)) {
        return "";
    }
    // The name is copied before the end event, after which the clone may no longer be there.
    std::string name = Playing() != nullptr ? Playing()->Name() : "";
    if (auto* events = PlayingEvents()) {
        events->AnimEvent_AnimEnded();
    }
    Frames(2);
    return name;
}

// Reads the profile back from the store and not from memory, so it shows what was really saved. A
// missing model also gives an empty list, so callers cannot tell it from a profile with nothing
// unlocked.
std::vector<std::int32_t> Celebration::StoredUnlocked() const {
    auto model = Quorvel::Model::PlayerProfileModelJson::Read(
        Board.Store->GetString(Quorvel::Controller::PlayerProfile::PLAYER_PREF_PLAYER_PROFILE, ""));
    return model ? model->UnlockedAnimationsIndex : std::vector<std::int32_t>{};
}

} // namespace AnimationTest
