#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/LocalNotifications.h"
#include "platform/Log.h"

namespace Platform {

// Key-value store of strings that survives the program. Changes are staged and visible to reads
// at once; Save writes all staged changes together.
class IPreferenceStore {
public:
    virtual ~IPreferenceStore() = default;
    virtual bool HasKey(const std::string& key) const = 0;
    // The stored text, or `defaultValue` when the key is absent.
    virtual std::string GetString(const std::string& key, const std::string& defaultValue = {}) const = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    // False (with a log line) when the changes could not be written; they stay staged.
    virtual bool Save() = 0;
    // True while some change is staged but not yet written (a refused Save left it).
    virtual bool HasUnsavedChanges() const { return false; }
};

class IClock {
public:
    virtual ~IClock() = default;
    // Milliseconds since the system started, reduced to 31 bits (never negative).
    virtual std::int32_t TickCount() const = 0;
    // Seconds since the Unix epoch of the local wall clock.
    virtual std::int64_t UnixTimeSeconds() const = 0;
    // Monotonic seconds since an arbitrary origin, for frame timing.
    virtual double MonotonicSeconds() const = 0;
};

// The shared uniform pseudo-random source of the game (not the deal's seeded generator).
class IRandom {
public:
    virtual ~IRandom() = default;
    virtual void Seed(std::uint64_t seed) = 0;
    // Uniform in [0, 1).
    virtual double Value() = 0;
    // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
    virtual int Range(int minInclusive, int maxExclusive) = 0;
    // Uniform float in [minInclusive, maxInclusive].
    virtual float Range(float minInclusive, float maxInclusive) = 0;
};

// A short mono clip of 16-bit samples.
struct AudioClip {
    std::string Name;
    int SampleRate = 44100;
    std::vector<std::int16_t> Samples;
};

// One source of overlapping one-shot clips.
class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // Makes a clip playable; returns its handle (never negative).
    virtual int AddClip(const AudioClip& clip) = 0;
    // Plays the clip once over whatever is playing; volume is clamped to [0, 1].
    // An unknown handle plays nothing.
    virtual void PlayOneShot(int clip, float volume) = 0;
    // True when no real device plays the sound (plays are only recorded).
    virtual bool IsSilent() const = 0;
};

// The one place that holds the process-wide services. Until something is installed each getter
// hands out a harmless fallback (an in-memory store, the system clock, a random source seeded
// from the operating system, a silent audio output, local notifications that reach nobody), so nothing ever
// reaches a missing service.
class Services {
public:
    static IPreferenceStore& Preferences();
    static IClock& Clock();
    static IRandom& Random();
    static IAudioOutput& Audio();
    static ILocalNotifications& Notifications();
    // The same service, for an object that keeps it (it stays valid when another is installed).
    static std::shared_ptr<ILocalNotifications> SharedNotifications();
    static ILogSink& LogSink();
    // The player's data folder, where the store and the log live; nullopt when there is none (a
    // store in memory, tests).
    static const std::optional<std::filesystem::path>& DataFolder();

    static void SetPreferences(std::shared_ptr<IPreferenceStore> store);
    static void SetClock(std::shared_ptr<IClock> clock);
    static void SetRandom(std::shared_ptr<IRandom> random);
    static void SetAudio(std::shared_ptr<IAudioOutput> audio);
    static void SetNotifications(std::shared_ptr<ILocalNotifications> notifications);
    // The sink is not owned: it must outlive its installation (LogCapture restores the previous
    // one). nullptr returns to the standard error fallback.
    static void SetLogSink(ILogSink* sink);
    static void SetDataFolder(std::optional<std::filesystem::path> folder);

    // Back to the fallbacks; tests call it between cases.
    static void Reset();
};

} // namespace Platform
