#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/SingleInstance.h"
#include "sound/AudioSource.h"
#include "sound/SoundClip.h"

// Plays the card sounds and holds the game's sound volume. Clips are picked at random with a
// short memory of the last picks, so that the same clip is seldom heard twice in a row.
//
// One per run, reached through Instance(); a second one removes its scene object at creation.
class SoundManager : public Engine::Behaviour, public Engine::SingleInstance<SoundManager> {
public:
    // A card drawn from the stock, and each card of the deal.
    std::vector<SoundClip> CardDrawClips;
    // Offered to the scene; nothing in the game plays it.
    std::vector<SoundClip> CardDistributeClips;
    // A won game; none (Handle -1) plays nothing.
    SoundClip WinClip;
    // Fills the lists above when they are first needed: before the first sound plays, or at
    // MakeClips(). Their synthesis then stays off the way to the first picture. Called once.
    std::function<void(SoundManager&)> ClipMaker;
    // Try to reroll the randoms once if the last clip was in the list of last played clips.
    // The memory keeps this many picks plus one (range 0 to 10).
    int MaxLastClipRandomReroll = 3;

    // Runs the clip maker, once; nothing without one.
    void MakeClips();
    void PlayRandomCardDraw();
    void PlayRandomCardDistribute();
    void PlayWin();
    // The source's volume becomes `volume` clamped to [0, 1]; nothing without a source.
    void SetAudioSourceVolume(float volume);

    AudioSource* ManagerSource() const { return managerSource.Get(); }
    void SetManagerSource(AudioSource* source) { managerSource = Engine::Ref<AudioSource>(source); }

    // The last picks of each list, oldest first.
    const std::vector<int>& LastCardDrawClipPlayedIndex() const { return lastCardDrawClipPlayedIndex; }
    const std::vector<int>& LastCardDistributeClipPlayedIndex() const {
        return lastCardDistributeClipPlayedIndex;
    }
    // Replaces the generator's default seed (tests, or a scene that wants runs to differ).
    void SeedRandom(std::uint32_t seed) { rng.seed(seed); }

    // The pick: `drawIndex()` gives a uniform index of the list. A first draw found in `memory` is
    // drawn once more and the second draw kept whatever it is; the pick is appended to `memory`,
    // which then keeps only the last `maxLastClipRandomReroll` + 1 picks.
    template <class DrawIndex>
    static int PickClipIndex(DrawIndex&& drawIndex, std::vector<int>& memory, int maxLastClipRandomReroll) {
        int index = drawIndex();
        if (Contains(memory, index)) {
            index = drawIndex();
        }
        memory.push_back(index);
        if (static_cast<long long>(memory.size()) > static_cast<long long>(maxLastClipRandomReroll) + 1) {
            memory.erase(memory.begin());
        }
        return index;
    }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    // -1 (memory untouched) for an empty list.
    int GetRandomClipIndex(const std::vector<SoundClip>& clips, std::vector<int>& memory);
    void PlayRandom(const std::vector<SoundClip>& clips, std::vector<int>& memory, bool& emptyReported,
                    const char* operation);
    static bool Contains(const std::vector<int>& memory, int index);

    Engine::Ref<AudioSource> managerSource;
    std::vector<int> lastCardDrawClipPlayedIndex;
    std::vector<int> lastCardDistributeClipPlayedIndex;
    // The manager's own generator, with the generator's default seed.
    std::mt19937 rng;
    bool cardDrawEmptyReported = false;
    bool cardDistributeEmptyReported = false;
};
