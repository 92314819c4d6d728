/*
 * Plays the game's sounds through one audio source. Each play first runs the clip maker if it is
 * still pending; the random plays then pick an index using the memory of their own list, so draws
 * and deals do not influence each other.
 */
#include "sound/SoundManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Scene.h"
#include "platform/Log.h"

void SoundManager::Awake() {
    if (!ClaimInstance(this)) {
        GetScene().Destroy(Object());
    }
}

void SoundManager::OnDestroy() {
    ReleaseInstance(this);
}

void SoundManager::MakeClips() {
    if (ClipMaker) {
        // The maker is taken out and cleared before it runs, so a call to MakeClips from inside it
        // does nothing instead of recursing.
        const auto make = std::move(ClipMaker);
        ClipMaker = nullptr;
        make(*this);
    }
}

void SoundManager::PlayRandomCardDraw() {
    MakeClips();
    PlayRandom(CardDrawClips, lastCardDrawClipPlayedIndex, cardDrawEmptyReported, "PlayRandomCardDraw");
}

void SoundManager::PlayRandomCardDistribute() {
    MakeClips();
    PlayRandom(CardDistributeClips, lastCardDistributeClipPlayedIndex, cardDistributeEmptyReported,
               "PlayRandomCardDistribute");
}

void SoundManager::SetAudioSourceVolume(float volume) {
    if (AudioSource* source = managerSource.Get()) {
        // The source keeps its volume in [0, 1] (and mutes on a value that is not a number).
        source->SetVolume(volume);
    }
}

void SoundManager::PlayRandom(const std::vector<SoundClip>& clips, std::vector<int>& memory,
                              bool& emptyReported, const char* operation) {
    if (clips.empty()) {
        // Said once per list: the deal would otherwise repeat it for every card.
        if (!emptyReported) {
            emptyReported = true;
            Platform::Log::Warning(std::string("SoundManager.") + operation + " - no clip to play");
        }
        return;
    }
    // Checked before the pick, so a missing source leaves the memory unchanged.
    AudioSource* source = managerSource.Get();
    if (source == nullptr) {
        return;
    }
    const int index = GetRandomClipIndex(clips, memory);
    source->PlayOneShot(clips[static_cast<std::size_t>(index)]);
}

void SoundManager::PlayWin() {
    MakeClips();
    if (AudioSource* source = managerSource.Get(); source != nullptr && WinClip.Handle >= 0) {
        source->PlayOneShot(WinClip);
    }
}

int SoundManager::GetRandomClipIndex(const std::vector<SoundClip>& clips, std::vector<int>& memory) {
    if (clips.empty()) {
        return -1;
    }
    // Both bounds are inclusive: 5 clips give 0 to 4. An empty list would give an upper bound of
    // -1, which the early return prevents.
    std::uniform_int_distribution<int> uniform(0, static_cast<int>(clips.size()) - 1);
    // With the default of 3 the memory holds 4 picks: from [0, 1, 2, 3], a draw of 2 is repeated,
    // and if 4 comes next the memory becomes [1, 2, 3, 4].
    return PickClipIndex([&] { return uniform(rng); }, memory, MaxLastClipRandomReroll);
}

bool SoundManager::Contains(const std::vector<int>& memory, int index) {
    return std::find(memory.begin(), memory.end(), index) != memory.end();
}
