/*
 * Steps an index through a list of templates and plays the chosen one as a clone, under the canvas
 * for 2D or under the stage root for 3D. Start, Step and PlaySelected all begin with StopSelected,
 * so the old clone, the canvas and the display are put away before anything new shows. Stepping
 * changes only the index and its label; playback waits for PlaySelected.
 */
#include "debug/DebugAnimationCanvas.h"

#include <string>

#include "animation/AnimationCard3D.h"
#include "animation/CardInAnimationHolder.h"
#include "engine/core/Scene.h"
#include "manager/AnimationCanvas.h"

void DebugAnimationCanvas::Awake() {
    // The early return keeps a rejected duplicate from marking its root persistent.
    if (!ClaimInstance(this)) {
        GetScene().Destroy(Object());
        return;
    }
    Object().Root().MarkPersistent();
}

void DebugAnimationCanvas::OnDestroy() {
    ReleaseInstance(this);
}

void DebugAnimationCanvas::Start() {
    StopSelected();
    if (Engine::Graphic* display = Card3DDisplay.Get()) {
        Quorvel::Manager::AnimationCanvas::MakeSquare(*display);
    }
}

void DebugAnimationCanvas::Step(int by) {
    StopSelected();
    const int count = static_cast<int>(AnimationTemplates.size());
    if (count == 0) {
        currentlySelectedAnimation = 0;
    } else {
        // An index outside the list, for instance after the list got shorter, counts as 0.
        int index = currentlySelectedAnimation >= 0 && currentlySelectedAnimation < count
                        ? currentlySelectedAnimation
                        : 0;
        // Adding count keeps the sum from going negative before the last modulo. With 5 templates,
        // stepping -1 from 0 gives (0 - 1 + 5) % 5 = 4, and +1 from 4 gives 10 % 5 = 0.
        currentlySelectedAnimation = (index + by % count + count) % count;
    }
    UpdateStatus();
}

void DebugAnimationCanvas::SelectCountDown() {
    Step(-1);
}

void DebugAnimationCanvas::SelectCountUp() {
    Step(1);
}

void DebugAnimationCanvas::UpdateStatus() {
    if (Engine::Label* label = SelectedAnimationText.Get()) {
        label->SetText(std::to_string(currentlySelectedAnimation));
    }
}

void DebugAnimationCanvas::StopSelected() {
    if (Engine::Canvas* canvas = AnimationCanvas.Get()) {
        canvas->Object().SetActive(false);
    }
    Engine::SceneObject* clone = currentAnimationObject.Get();
    // Cleared before the clone is taken apart, so Playing() is already null meanwhile; the local
    // pointer carries on.
    currentAnimationObject.Reset();
    if (clone != nullptr) {
        if (auto* holder = clone->GetComponent<Quorvel::Animation::CardInAnimationHolder>()) {
            holder->ClearCards();
        }
        GetScene().Destroy(*clone);
    }
    if (Engine::Graphic* display = Card3DDisplay.Get()) {
        display->SetEnabled(false);
    }
}

void DebugAnimationCanvas::PlaySelected() {
    StopSelected();
    Engine::Canvas* canvas = AnimationCanvas.Get();
    if (canvas != nullptr) {
        canvas->Object().SetActive(true);
    }
    const int index = currentlySelectedAnimation;
    // An index out of range or an empty slot clones nothing, yet the canvas stays shown and the
    // label is still updated.
    if (index >= 0 && index < static_cast<int>(AnimationTemplates.size()) &&
        AnimationTemplates[index] != nullptr) {
        Engine::Scene& scene = GetScene();
        Engine::BuildScope scope(scene);
        Engine::SceneObject& clone = scene.Instantiate(*AnimationTemplates[static_cast<std::size_t>(index)]);
        currentAnimationObject = &clone;
        Engine::Graphic* display = Card3DDisplay.Get();
        // The component on the clone, not a setting, decides between stage and canvas.
        if (clone.GetComponent<AnimationCard3D>() != nullptr) {
            if (display != nullptr) {
                Quorvel::Manager::AnimationCanvas::MakeSquare(*display);
                display->SetEnabled(true);
            }
            Engine::Transform3D* root = Animation3DRoot.Get();
            clone.SetParent(root != nullptr ? &root->Object() : nullptr, false);
            if (auto* place = clone.GetComponent<Engine::Transform3D>()) {
                place->SetLocalPosition(Quorvel::Manager::AnimationCanvas::STAGE_POSITION);
                place->SetLocalScale({1.0f, 1.0f, 1.0f});
            }
        } else {
            if (display != nullptr) {
                display->SetEnabled(false);
            }
            clone.SetParent(canvas != nullptr ? &canvas->Object() : nullptr, false);
        }
        clone.Transform().SetLocalScale({1.0f, 1.0f});
    }
    UpdateStatus();
}
