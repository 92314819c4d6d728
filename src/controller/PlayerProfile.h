#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "model/PlayerProfileModel.h"

namespace Quorvel::Controller {

// What the game remembers about its player between games and runs. Loading and saving it are the
// game manager's business; this class holds the values and their rules.
class PlayerProfile {
public:
    static constexpr char PLAYER_PREF_PLAYER_PROFILE[] = "PLAYER_PREF_PLAYER_PROFILE";

    PlayerProfile() = default;
    explicit PlayerProfile(const Quorvel::Model::PlayerProfileModel& playerProfileModel);
    // The current profile stops being current when it goes away.
    ~PlayerProfile();
    PlayerProfile(const PlayerProfile&) = default;
    PlayerProfile& operator=(const PlayerProfile&) = default;

    std::int32_t CurrentHandicapLevel = 3;
    bool PlayRandomAnimations = true;
    std::int32_t SelectedAnimation = -1;
    bool UseAutoWin = true;
    float SoundVolume = 1.0f;
    std::vector<std::int32_t> UnlockedAnimationsIndex;
    // Clubs and diamonds in colours of their own (the painted skin only).
    bool FourColourSuits = false;
    // Calm card movements; unset, the system's wish (see MotionReduced).
    std::optional<bool> ReduceMotion;
    // New games only from deals the solver proves winnable.
    bool WinnableDeals = false;
    // The rule of the next deal; the game in play keeps its own.
    Quorvel::Model::RuleSetType NextDealRule = Quorvel::Model::RuleSetType::Classic3Draw;

    Quorvel::Model::PlayerProfileModel ToModel() const;
    // The player's choice, or the system's wish while the player has not chosen.
    bool MotionReduced() const;

    // The current profile, or nullptr; it is not owned here.
    static PlayerProfile* CurrentInstance() { return currentInstance; }
    void SetAsCurrentInstance() { currentInstance = this; }

    // The tick count with its sign bit cleared: 0 to 2147483647.
    std::int32_t GetSeedForNewGame() const { return TickCountSeed(); }
    std::int32_t GetRandomSeed() const { return TickCountSeed(); }
    // The same rule, for a deal made while no profile is current.
    static std::int32_t TickCountSeed();

    // Moves the level toward the target by at most `step` (a level beyond the target comes back).
    void UpCurrentHandicapLevel(int step, int MaxHandicapLevel);
    void DownCurrentHandicapLevel(int step, int MinHandicapLevel);
    // Appends the index unless it is already unlocked.
    void AddAnimationUnlockIndex(int index);
    // How many of the `animationCount` win animations are unlocked: indices that name no animation
    // (from a profile written with a longer list) do not count. Every count of the unlocked
    // animations is this one.
    int UnlockedAnimationCount(int animationCount) const;

private:
    void moveHandicapLevelToward(int step, int target);

    static PlayerProfile* currentInstance;
};

} // namespace Quorvel::Controller
