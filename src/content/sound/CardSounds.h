#pragma once

#include <vector>

#include "content/sound/CardSoundShape.h"
#include "engine/core/TaskRunner.h"
#include "platform/Services.h"

class SoundManager;

namespace Content {

// The game's card sounds, made by the program: quick flicks with a snap for a card drawn from the
// stock (and each card of the deal), and longer, darker slides ending in a soft tap for the
// distribute list. Always the same samples.
class CardSounds {
public:
    static std::vector<CardSoundShape> DrawShapes();
    static std::vector<CardSoundShape> DistributeShapes();

    // Rendered on `tasks`, a clip at a time.
    static std::vector<Platform::AudioClip>
    DrawClips(Engine::TaskRunner& tasks = Engine::TaskRunner::Inline());
    static std::vector<Platform::AudioClip>
    DistributeClips(Engine::TaskRunner& tasks = Engine::TaskRunner::Inline());

    // Registers every card sound on the audio output installed now and puts them in the manager's
    // two lists (replacing what they held).
    static void Fill(SoundManager& manager, Engine::TaskRunner& tasks);
};

} // namespace Content
