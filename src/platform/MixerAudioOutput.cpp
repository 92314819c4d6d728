/*
 * Plays short sound clips through SDL_mixer, on the single audio device that the library holds for
 * the process. Open brings up the library, SDL's audio subsystem and the device, then hands over
 * an object that closes them when destroyed. Clips are converted to the device's real format once,
 * when added, so that playing one only picks a channel, sets its volume and starts it. The index
 * AddClip returns is what PlayOneShot takes.
 */
#include "platform/MixerAudioOutput.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "platform/AudioVolume.h"
#include "platform/MixerLibrary.h"

namespace Platform {
namespace {

// SDL_mixer holds one device for the whole process.
bool deviceOpen = false;

// Only a request: the device may open with other values, so Open asks for the real ones afterwards
// and conversion uses those.
constexpr int WANTED_FREQUENCY = 44100;
constexpr int WANTED_SPEAKERS = 2;
constexpr int BUFFER_FRAMES = 1024;

} // namespace

// Each failure undoes the steps already taken, leaves the text in `reason` and returns null.
// `deviceOpen` is set only once everything has succeeded, so a failed attempt can be repeated.
std::unique_ptr<MixerAudioOutput> MixerAudioOutput::Open(std::string& reason) {
    if (deviceOpen) {
        reason = "the audio device is already open";
        return nullptr;
    }
    const MixerLibrary* mixer = MixerLibrary::Load(reason);
    if (mixer == nullptr) {
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return nullptr;
    }
    if (mixer->OpenAudioDevice(WANTED_FREQUENCY, AUDIO_S16SYS, WANTED_SPEAKERS, BUFFER_FRAMES, nullptr,
                               SDL_AUDIO_ALLOW_ANY_CHANGE) != 0) {
        reason = Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    int frequency = 0;
    Uint16 format = 0;
    int speakers = 0;
    if (mixer->QuerySpec(&frequency, &format, &speakers) == 0 ||
        mixer->AllocateChannels(CHANNEL_COUNT) != CHANNEL_COUNT) {
        reason = Mix_GetError();
        mixer->CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    deviceOpen = true;
    return std::unique_ptr<MixerAudioOutput>(new MixerAudioOutput(*mixer, frequency, format, speakers));
}

MixerAudioOutput::MixerAudioOutput(const MixerLibrary& mixer, int frequency, std::uint16_t format,
                                   int speakers)
    : mixer(mixer), frequency(frequency), format(format), speakers(speakers) {}

MixerAudioOutput::~MixerAudioOutput() {
    // Channels must stop before the chunks they read go away.
    mixer.HaltChannel(-1);
    for (auto& clip : clips) {
        if (clip->Chunk) {
            mixer.FreeChunk(clip->Chunk);
        }
    }
    mixer.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    deviceOpen = false;
}

bool MixerAudioOutput::convert(const AudioClip& source, Clip& target) const {
    // The rate is tested first: a negative one cast to an unsigned type would become a huge limit
    // and let a clip of any length through.
    if (source.SampleRate <= 0 ||
        source.Samples.size() > static_cast<std::size_t>(source.SampleRate) * MAX_CLIP_SECONDS) {
        Log::Warning("MixerAudioOutput.AddClip - clip refused, bad rate or too long : " + source.Name);
        return false;
    }
    SDL_AudioCVT cvt;
    const int needed = SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, source.SampleRate, format,
                                         static_cast<Uint8>(speakers), frequency);
    const std::size_t bytes = source.Samples.size() * sizeof(std::int16_t);
    // SDL counts buffer bytes in an int, so the grown size must fit one: with a `len_mult` of 8,
    // at most 268435455 source bytes pass.
    if (needed < 0 || bytes > static_cast<std::size_t>(INT_MAX / std::max(cvt.len_mult, 1))) {
        Log::Warning("MixerAudioOutput.AddClip - clip cannot be converted : " + source.Name + " : " +
                     SDL_GetError());
        return false;
    }
    // SDL converts in place, so the buffer is made large enough for the longest intermediate
    // stage, not just for the source.
    target.Data.assign(bytes * static_cast<std::size_t>(std::max(cvt.len_mult, 1)), 0);
    std::memcpy(target.Data.data(), source.Samples.data(), bytes);
    if (needed == 1) {
        cvt.buf = target.Data.data();
        cvt.len = static_cast<int>(bytes);
        if (SDL_ConvertAudio(&cvt) != 0) {
            Log::Warning("MixerAudioOutput.AddClip - clip cannot be converted : " + source.Name + " : " +
                         SDL_GetError());
            return false;
        }
        target.Data.resize(static_cast<std::size_t>(cvt.len_cvt));
    } else {
        target.Data.resize(bytes);
    }
    // The chunk points into `Data` without copying it, so `Data` must not be resized or freed
    // while the chunk is in use.
    target.Chunk = mixer.QuickLoadRaw(target.Data.data(), static_cast<Uint32>(target.Data.size()));
    return target.Chunk != nullptr;
}

// An empty or refused clip still takes a slot, without a chunk, so later indices don't shift and
// playing it is silent.
int MixerAudioOutput::AddClip(const AudioClip& clip) {
    auto entry = std::make_unique<Clip>();
    entry->Name = clip.Name;
    if (!clip.Samples.empty() && !convert(clip, *entry)) {
        entry->Data.clear();
        entry->Chunk = nullptr;
    }
    clips.push_back(std::move(entry));
    return static_cast<int>(clips.size()) - 1;
}

// With every channel busy and start serials 5, 3, 4, and higher ones after, channel 1 is chosen.
int MixerAudioOutput::freeOrOldestChannel() const {
    int oldest = 0;
    for (int channel = 0; channel < CHANNEL_COUNT; ++channel) {
        if (mixer.Playing(channel) == 0) {
            return channel;
        }
        if (startedAt[static_cast<std::size_t>(channel)] < startedAt[static_cast<std::size_t>(oldest)]) {
            oldest = channel;
        }
    }
    return oldest;
}

void MixerAudioOutput::PlayOneShot(int clip, float volume) {
    if (clip < 0 || static_cast<std::size_t>(clip) >= clips.size()) {
        Log::Warning("MixerAudioOutput.PlayOneShot - unknown clip : " + std::to_string(clip));
        return;
    }
    Mix_Chunk* chunk = clips[static_cast<std::size_t>(clip)]->Chunk;
    if (!chunk) {
        return;
    }
    const int channel = freeOrOldestChannel();
    // The channel is idle (or about to be cut), so its volume changes before anything is heard.
    mixer.HaltChannel(channel);
    // SDL_mixer's full volume is 128, so 0.5 becomes 64.
    mixer.Volume(channel, static_cast<int>(std::lround(ClampVolume(volume) * MIX_MAX_VOLUME)));
    if (mixer.PlayChannelTimed(channel, chunk, 0, -1) < 0) {
        Log::Warning("MixerAudioOutput.PlayOneShot - play failed : " + std::string(Mix_GetError()));
        return;
    }
    // Numbered only after a successful start, so the smallest serial marks the sound that has
    // played longest.
    startedAt[static_cast<std::size_t>(channel)] = ++playSerial;
    lastChannel = channel;
}

} // namespace Platform
