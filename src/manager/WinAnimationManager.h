#pragma once

#include <memory>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneObject.h"
#include "engine/core/SingleInstance.h"
#include "engine/core/Template.h"
#include "engine/ui/Canvas.h"

namespace Quorvel::Controller {
class PlayerProfile;
}

namespace Quorvel::Manager {

class AnimationCanvas;

// The win celebration, in three beats: the popup canvas comes up and its background animation
// runs (ShowWinCanvas); when the background reports its end, one win animation is chosen and
// played on the animation canvas (ShowAnimation); when that animation reports its end, it is
// removed and the win popup comes up (OnAnimationEnded). While some animations are locked, every
// celebration unlocks one more at random and plays it; once all are unlocked the player's choice
// applies. A preview from the selection menu runs the same way above the menus and ends with the
// canvases hidden instead of the popup.
//
// An animation is known everywhere by its index in AnimationTemplates; N is that list's length.
// Exists once; a second manager removes itself.
class WinAnimationManager final : public Engine::Behaviour,
                                  public Engine::SingleInstance<WinAnimationManager> {
public:
    static constexpr int DEFAULT_ORDER_OUTSIDE_MENU = 10;
    static constexpr int DEFAULT_ORDER_INSIDE_MENU = 120;
    // The boolean of both state machines that starts their animation.
    static constexpr const char* PLAY = "play";

    enum class Beat { None, Background, Animation, Popup };

    // --- set in the scene
    // The win animations, in index order.
    std::vector<std::shared_ptr<const Engine::Template>> AnimationTemplates;
    Engine::Ref<Engine::Canvas> WinPopupCanvas;
    Engine::Ref<Engine::Animator> WinPopupAnimator;
    Engine::Ref<Engine::Animator> BackgroundAnimator;
    Engine::Ref<Manager::AnimationCanvas> AnimationCanvas;
    // With calm motion, shown instead of the animation behind the popup (may be missing).
    Engine::Ref<Engine::SceneObject> StillCelebration;
    // Sort orders of the popup canvas: outside a preview, and during one (above the menus).
    int OrderOutsideMenu = DEFAULT_ORDER_OUTSIDE_MENU;
    int OrderInsideMenu = DEFAULT_ORDER_INSIDE_MENU;

    // N, the number of win animations.
    int AnimationCount() const { return static_cast<int>(AnimationTemplates.size()); }

    // Beat 1: shows the popup canvas (above the menus in a preview) and starts the background.
    void ShowWinCanvas();
    // For a won game whose celebration was held before the program last ended: the board dims and
    // the popup follows the background, with no animation and no unlock.
    void ShowWonPopup();
    // Beat 2, when the background has run: shows the animation canvas and plays the chosen
    // animation. Without a template to play it logs the error and goes on to beat 3 at once.
    void ShowAnimation();
    // Beat 3, when the running animation has ended: removes it, then raises the win popup, or ends
    // the preview. Reports that come while no animation of the celebration runs are ignored.
    void OnAnimationEnded();
    // The same, reported by a part of an animation: only the celebration's own animation ends it
    // (a debug panel's playback, say, does not).
    void OnAnimationEnded(const Engine::SceneObject& reporter);
    // Hides the popup canvas and the animation canvas and ends whatever the celebration was doing:
    // the running animation is removed, both "play" booleans are cleared, a preview is over.
    void HideWinPopup();

    // The template to play next (see the choice in the .cpp); none, with an error line, when the
    // choice yields no template. May unlock an animation and save the profile.
    const Engine::Template* GetNextAnimations();
    // Unlocks one locked animation at random and saves the profile; -1 when none is locked.
    int UnlockNewRandomAnimationIndex();
    void SetIsInMenu(bool insideMenu) { isInMenu = insideMenu; }
    bool IsInMenu() const { return isInMenu; }
    // True from a won game's first beat until its popup is hidden: no preview may take over.
    bool CelebrationRuns() const { return beat != Beat::None && !isInMenu; }

    // --- what the popup shows
    Beat CurrentBeat() const { return beat; }
    // The index of the animation of the last celebration, -1 when none was played.
    int LastAnimationIndex() const { return lastAnimationIndex; }
    // True when that animation was unlocked by that celebration.
    bool LastAnimationUnlocked() const { return lastAnimationUnlocked; }
    // The number of animations of the list that the profile holds as unlocked (indices that name
    // no template, from a profile written with a longer list, do not count).
    int UnlockedAnimationCount() const;

protected:
    // Claims the single instance, or removes this component.
    void Awake() override;
    void OnDestroy() override;

private:
    int RandomAnimationIndex();
    void EndAnimationBeat();
    void HideCanvases();
    void SetPlay(Engine::Animator* animator, bool value);
    static Controller::PlayerProfile* Profile();

    bool isInMenu = false;
    bool withoutAnimation = false;
    Beat beat = Beat::None;
    int lastAnimationIndex = -1;
    bool lastAnimationUnlocked = false;
};

} // namespace Quorvel::Manager
