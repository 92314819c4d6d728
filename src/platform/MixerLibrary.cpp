/*
 * Binds SDL_mixer at run time: tries a list of library names, looks up the functions the mixer
 * output calls and hands out one shared table of pointers. Load does this once per process, and
 * later callers get the same table or the same failure reason, so a failed attempt is not
 * repeated.
 */
#include "platform/MixerLibrary.h"

#include <SDL.h>

#include <mutex>

namespace Platform {

namespace {

// The names the library goes by on the systems the game is built for.
constexpr const char* LIBRARY_NAMES[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so",
                                         "libSDL2_mixer-2.0.0.dylib", "SDL2_mixer.dll"};

struct Loaded {
    MixerLibrary Library;
    bool Ok = false;
    std::string Reason;
};

// The pointer type is deduced from the field passed in, so the cast matches that field's declared
// signature. Only the first name not found is kept for the message.
template <typename Function>
bool Find(void* handle, const char* name, Function& function, std::string& missing) {
    function = reinterpret_cast<Function>(SDL_LoadFunction(handle, name));
    if (function == nullptr && missing.empty()) {
        missing = name;
    }
    return function != nullptr;
}

Loaded LoadNow() {
    Loaded loaded;
    void* handle = nullptr;
    // The first name that loads wins; when none does, SDL_GetError speaks of the last one tried.
    for (const char* name : LIBRARY_NAMES) {
        handle = SDL_LoadObject(name);
        if (handle != nullptr) {
            break;
        }
    }
    if (handle == nullptr) {
        loaded.Reason = std::string("SDL_mixer cannot be loaded : ") + SDL_GetError();
        return loaded;
    }
    MixerLibrary& l = loaded.Library;
    std::string missing;
    Find(handle, "Mix_OpenAudioDevice", l.OpenAudioDevice, missing);
    Find(handle, "Mix_QuerySpec", l.QuerySpec, missing);
    Find(handle, "Mix_AllocateChannels", l.AllocateChannels, missing);
    Find(handle, "Mix_CloseAudio", l.CloseAudio, missing);
    Find(handle, "Mix_QuickLoad_RAW", l.QuickLoadRaw, missing);
    Find(handle, "Mix_FreeChunk", l.FreeChunk, missing);
    Find(handle, "Mix_Playing", l.Playing, missing);
    Find(handle, "Mix_HaltChannel", l.HaltChannel, missing);
    Find(handle, "Mix_Volume", l.Volume, missing);
    Find(handle, "Mix_PlayChannelTimed", l.PlayChannelTimed, missing);
    if (!missing.empty()) {
        loaded.Reason = "SDL_mixer lacks " + missing;
        // Pointers already found dangle after this, but Ok is still false, so Load does not hand
        // the table out.
        SDL_UnloadObject(handle);
        return loaded;
    }
    // Kept loaded for the process: chunks and the device may outlive any one output.
    loaded.Ok = true;
    return loaded;
}

} // namespace

const MixerLibrary* MixerLibrary::Load(std::string& reason) {
    static std::once_flag once;
    static Loaded loaded;
    std::call_once(once, [] { loaded = LoadNow(); });
    if (!loaded.Ok) {
        reason = loaded.Reason;
        return nullptr;
    }
    return &loaded.Library;
}

} // namespace Platform
