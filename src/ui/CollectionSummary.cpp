/*
 * Rebuilds the progress line every frame from the menu's animation count and the profile's
 * unlocked count, and touches the label only when the wording has changed.
 */
#include "ui/CollectionSummary.h"

#include "controller/PlayerProfile.h"
#include "ui/AnimationSelectionUI.h"
#include "ui/MenuProfile.h"

namespace Quorvel::UI {

std::string CollectionSummary::Text(int unlocked, int count) {
    // Tested first: with a count of 0 and nothing unlocked, the next test would also hold and
    // announce "All 0 unlocked".
    if (count <= 0) {
        return "No animation yet";
    }
    if (unlocked >= count) {
        return "All " + std::to_string(count) + " unlocked: pick one, or let chance choose";
    }
    return std::to_string(unlocked) + " of " + std::to_string(count) +
           " unlocked: each won game unlocks one more";
}

void CollectionSummary::Update() {
    Engine::Label* label = Target.Get();
    const Quorvel::UI::AnimationSelectionUI* menu = Menu.Get();
    const Quorvel::Controller::PlayerProfile* profile = Quorvel::UI::MenuProfile::Current();
    if (label == nullptr || menu == nullptr || profile == nullptr) {
        return;
    }
    const int count = menu->AnimationCount();
    const int unlocked = profile->UnlockedAnimationCount(count);
    std::string text = Text(unlocked, count);
    if (text != label->Text()) {
        label->SetText(text);
    }
}

} // namespace Quorvel::UI
