#include "platform/Services.h"

#include <chrono>
#include <cstdio>
#include <map>
#include <random>

namespace Platform {
namespace {

class MemoryFallbackStore final : public IPreferenceStore {
public:
    bool HasKey(const std::string& key) const override { return values.count(key) != 0; }
    std::string GetString(const std::string& key, const std::string& defaultValue) const override {
        auto it = values.find(key);
        return it == values.end() ? defaultValue : it->second;
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    bool Save() override { return true; }

private:
    std::map<std::string, std::string> values;
};

class SystemFallbackClock final : public IClock {
public:
    std::int32_t TickCount() const override {
        auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                      std::chrono::steady_clock::now().time_since_epoch())
                      .count();
        return static_cast<std::int32_t>(static_cast<std::uint64_t>(ms) & 0x7FFFFFFFu);
    }
    std::int64_t UnixTimeSeconds() const override {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    }
    double MonotonicSeconds() const override {
        return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
    }
};

class FallbackRandom final : public IRandom {
public:
    FallbackRandom() : engine(std::random_device{}()) {}
    void Seed(std::uint64_t seed) override { engine.seed(seed); }
    double Value() override { return std::uniform_real_distribution<double>(0.0, 1.0)(engine); }
    int Range(int minInclusive, int maxExclusive) override {
        if (maxExclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_int_distribution<int>(minInclusive, maxExclusive - 1)(engine);
    }
    float Range(float minInclusive, float maxInclusive) override {
        if (maxInclusive <= minInclusive) {
            return minInclusive;
        }
        return std::uniform_real_distribution<float>(minInclusive, maxInclusive)(engine);
    }

private:
    std::mt19937_64 engine;
};

class SilentFallbackAudio final : public IAudioOutput {
public:
    int AddClip(const AudioClip&) override { return count++; }
    void PlayOneShot(int, float) override {}
    bool IsSilent() const override { return true; }

private:
    int count = 0;
};

class StderrSink final : public ILogSink {
public:
    void Write(LogLevel level, std::string_view line) override {
        const char* tag = level == LogLevel::Info ? "info" : level == LogLevel::Warning ? "warning" : "error";
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
};

struct Registry {
    std::shared_ptr<IPreferenceStore> preferences;
    std::shared_ptr<IClock> clock;
    std::shared_ptr<IRandom> random;
    std::shared_ptr<IAudioOutput> audio;
    ILogSink* logSink = nullptr;
};

Registry& registry() {
    static Registry r;
    return r;
}

template <typename T, typename Fallback> T& getOrMake(std::shared_ptr<T>& slot) {
    if (!slot) {
        slot = std::make_shared<Fallback>();
    }
    return *slot;
}

} // namespace

IPreferenceStore& Services::Preferences() {
    return getOrMake<IPreferenceStore, MemoryFallbackStore>(registry().preferences);
}
IClock& Services::Clock() {
    return getOrMake<IClock, SystemFallbackClock>(registry().clock);
}
IRandom& Services::Random() {
    return getOrMake<IRandom, FallbackRandom>(registry().random);
}
IAudioOutput& Services::Audio() {
    return getOrMake<IAudioOutput, SilentFallbackAudio>(registry().audio);
}
ILogSink& Services::LogSink() {
    static StderrSink fallback;
    ILogSink* sink = registry().logSink;
    return sink ? *sink : fallback;
}

void Services::SetPreferences(std::shared_ptr<IPreferenceStore> store) {
    registry().preferences = std::move(store);
}
void Services::SetClock(std::shared_ptr<IClock> clock) {
    registry().clock = std::move(clock);
}
void Services::SetRandom(std::shared_ptr<IRandom> random) {
    registry().random = std::move(random);
}
void Services::SetAudio(std::shared_ptr<IAudioOutput> audio) {
    registry().audio = std::move(audio);
}
void Services::SetLogSink(ILogSink* sink) {
    registry().logSink = sink;
}

void Services::Reset() {
    Registry& r = registry();
    r.preferences.reset();
    r.clock.reset();
    r.random.reset();
    r.audio.reset();
    r.logSink = nullptr;
}

} // namespace Platform
