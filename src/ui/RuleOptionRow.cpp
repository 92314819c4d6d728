/*
 * Steps the profile's next deal rule through a fixed cycle, one tap at a time, saving and
 * redrawing after each. The label is always drawn from the profile, so it shows what is stored.
 */
#include "ui/RuleOptionRow.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "controller/PlayerProfile.h"
#include "ui/MenuProfile.h"

namespace Quorvel::UI {

using Quorvel::Model::RuleSetType;

const char* RuleOptionRow::NameOf(RuleSetType rule) {
    switch (rule) {
    case RuleSetType::Classic3Draw:
        // Shares the final return with values outside the enum's listed cases, so a name always
        // comes back.
        break;
    case RuleSetType::ClassicDrawOne:
        return "Classic draw one";
    case RuleSetType::DrawThree:
        return "Draw three";
    }
    return "Tavorine";
}

RuleSetType RuleOptionRow::After(RuleSetType rule) {
    const auto* at = std::find(std::begin(ORDER), std::end(ORDER), rule);
    // The last rule wraps round and an unknown one restarts the cycle: DrawThree gives
    // Classic3Draw, while ClassicDrawOne gives DrawThree. The end test comes first because
    // std::next must not step past the end.
    if (at == std::end(ORDER) || std::next(at) == std::end(ORDER)) {
        return ORDER[0];
    }
    return *std::next(at);
}

void RuleOptionRow::OnEnable() {
    show();
    Engine::Button* button = Target.Get();
    if (button != nullptr && !listener) {
        listener = button->OnClick().AddListener([this] { OnClicked(); });
    }
}

void RuleOptionRow::OnDisable() {
    if (Engine::Button* button = Target.Get(); button != nullptr && listener) {
        button->OnClick().RemoveListener(listener);
    }
    listener = {};
}

void RuleOptionRow::OnClicked() {
    Controller::PlayerProfile* profile = MenuProfile::Current();
    if (profile == nullptr) {
        return;
    }
    profile->NextDealRule = After(profile->NextDealRule);
    MenuProfile::Save();
    show();
}

void RuleOptionRow::show() {
    Engine::Label* value = Value.Get();
    const Controller::PlayerProfile* profile = MenuProfile::Current();
    // With no profile the row shows the first rule, the same one After falls back to.
    if (value != nullptr) {
        // The arrow says that a tap goes on to another rule.
        value->SetText(std::string(NameOf(profile != nullptr ? profile->NextDealRule : ORDER[0])) +
                       " \u203A");
    }
}

} // namespace Quorvel::UI
