/*
 * Converts player settings to and from their stored model, moves the handicap level in bounded
 * steps and tracks unlocked animations by index. One static pointer names the current profile; it
 * is set through SetAsCurrentInstance and cleared by that profile's destructor, so readers must
 * expect nullptr.
 */
#include "controller/PlayerProfile.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/MotionPreference.h"
#include "platform/Services.h"

namespace Quorvel::Controller {

PlayerProfile* PlayerProfile::currentInstance = nullptr;

PlayerProfile::PlayerProfile(const Quorvel::Model::PlayerProfileModel& playerProfileModel)
    : CurrentHandicapLevel(playerProfileModel.CurrentHandicapLevel),
      PlayRandomAnimations(playerProfileModel.PlayRandomAnimations),
      SelectedAnimation(playerProfileModel.SelectedAnimation), UseAutoWin(playerProfileModel.UseAutoWin),
      SoundVolume(playerProfileModel.SoundVolume),
      UnlockedAnimationsIndex(playerProfileModel.UnlockedAnimationsIndex),
      FourColourSuits(playerProfileModel.FourColourSuits), ReduceMotion(playerProfileModel.ReduceMotion),
      WinnableDeals(playerProfileModel.WinnableDeals), NextDealRule(playerProfileModel.NextDealRule) {}

PlayerProfile::~PlayerProfile() {
    // A copy does not become current with its source: destroying one leaves the pointer alone
    // unless it names that very object.
    if (currentInstance == this) {
        currentInstance = nullptr;
    }
}

Quorvel::Model::PlayerProfileModel PlayerProfile::ToModel() const {
    // Mirrors the constructor field by field; a field added to only one of them is lost between
    // saving and loading.
    Quorvel::Model::PlayerProfileModel model;
    model.CurrentHandicapLevel = CurrentHandicapLevel;
    model.PlayRandomAnimations = PlayRandomAnimations;
    model.SelectedAnimation = SelectedAnimation;
    model.UseAutoWin = UseAutoWin;
    model.SoundVolume = SoundVolume;
    model.UnlockedAnimationsIndex = UnlockedAnimationsIndex;
    model.FourColourSuits = FourColourSuits;
    model.ReduceMotion = ReduceMotion;
    model.WinnableDeals = WinnableDeals;
    model.NextDealRule = NextDealRule;
    return model;
}

bool PlayerProfile::MotionReduced() const {
    return ReduceMotion.value_or(Platform::MotionPreference::SystemPrefersLess());
}

std::int32_t PlayerProfile::TickCountSeed() {
    // Keeps the low 31 bits, so 0x80000005 gives 5.
    return Platform::Services::Clock().TickCount() & 0x7FFFFFFF;
}

void PlayerProfile::moveHandicapLevelToward(int step, int target) {
    // Doubles keep the subtraction and addition from overflowing int. With step 2 and goal 10,
    // level 3 becomes 5 and level 9 lands on 10; a negative step never meets the first test and
    // walks away from the goal.
    double level = CurrentHandicapLevel;
    double goal = target;
    double s = step;
    double next = std::fabs(goal - level) <= s ? goal : (goal - level >= 0 ? level + s : level - s);
    // A negative step can walk past the int range; the stored level stays representable.
    next = std::clamp(std::floor(next), static_cast<double>(std::numeric_limits<std::int32_t>::min()),
                      static_cast<double>(std::numeric_limits<std::int32_t>::max()));
    CurrentHandicapLevel = static_cast<std::int32_t>(next);
}

void PlayerProfile::UpCurrentHandicapLevel(int step, int MaxHandicapLevel) {
    moveHandicapLevelToward(step, MaxHandicapLevel);
}

void PlayerProfile::DownCurrentHandicapLevel(int step, int MinHandicapLevel) {
    moveHandicapLevelToward(step, MinHandicapLevel);
}

int PlayerProfile::UnlockedAnimationCount(int animationCount) const {
    int count = 0;
    // Walking the valid indices instead of the list counts a repeated entry once: {0, 0, 7} with
    // five animations gives 1.
    for (int index = 0; index < animationCount; ++index) {
        if (std::find(UnlockedAnimationsIndex.begin(), UnlockedAnimationsIndex.end(), index) !=
            UnlockedAnimationsIndex.end()) {
            ++count;
        }
    }
    return count;
}

void PlayerProfile::AddAnimationUnlockIndex(int index) {
    if (std::find(UnlockedAnimationsIndex.begin(), UnlockedAnimationsIndex.end(), index) ==
        UnlockedAnimationsIndex.end()) {
        UnlockedAnimationsIndex.push_back(index);
    }
}

} // namespace Quorvel::Controller
