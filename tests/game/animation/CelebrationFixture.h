#pragma once

// The win celebration on the small board of the view tests: the popup canvas with a background and
// a popup state machine, the animation canvas with its 3D display and stage, the manager, and
// templates made here (2D ones, and 3D ones whose root carries AnimationCard3D). The shared random
// source answers from a script.

#include <memory>
#include <string>
#include <vector>

#include "animation/AnimationEvents.h"
#include "engine/animation/Animator.h"
#include "engine/stage/StageView.h"
#include "engine/stage/Transform3D.h"
#include "game/animation/AnimationTestSupport.h"
#include "game/view/TestBoard.h"
#include "manager/AnimationCanvas.h"
#include "manager/WinAnimationManager.h"

namespace AnimationTest {

struct CelebrationOptions {
    // Templates: "anim0", "anim1", ...; those listed in ThreeD are 3D.
    int Templates = 5;
    std::vector<int> ThreeD;
};

class Celebration {
public:
    static constexpr float BACKGROUND_SECONDS = 0.5f;

    explicit Celebration(CelebrationOptions options = {});
    ~Celebration();

    ViewTest::TestBoard Board;
    std::shared_ptr<ScriptedRandom> Random = std::make_shared<ScriptedRandom>();
    std::vector<std::string> Cleared;

    Quorvel::Manager::WinAnimationManager* Manager = nullptr;
    Quorvel::Manager::AnimationCanvas* Canvas = nullptr;
    Engine::Canvas* PopupCanvas = nullptr;
    Engine::Animator* Background = nullptr;
    Engine::Animator* Popup = nullptr;
    Engine::StageView* Display = nullptr;
    Engine::Transform3D* Root3D = nullptr;
    // Frame numbers at which the popup's state machine showed the popup.
    std::vector<std::int64_t> PopupShownAt;

    void Frames(int count) { Board.Frames(count); }
    // Runs frames until the celebration reaches `beat` (at most `limit`); false if it never does.
    bool RunUntil(Quorvel::Manager::WinAnimationManager::Beat beat, int limit = 120);
    // Plays one celebration through its three beats; the animation's end is reported by its own
    // AnimationEvents. Returns the played clone's name ("" when none was played).
    std::string Celebrate();
    // The running animation's clone, or none.
    Engine::SceneObject* Playing() const { return Canvas->AnimationObject(); }
    Quorvel::Animation::AnimationEvents* PlayingEvents() const;
    Quorvel::Controller::PlayerProfile& Profile() const { return *Board.Manager->PlayerProfile(); }
    // The profile as it was last written to the store.
    std::vector<std::int32_t> StoredUnlocked() const;
};

} // namespace AnimationTest
