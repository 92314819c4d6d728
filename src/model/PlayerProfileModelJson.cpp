#include "model/PlayerProfileModelJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"

namespace Quorvel::Model {
namespace {

using Value = Platform::JsonValue;

void warn(const std::string& reason) {
    Platform::Log::Warning("PlayerProfileModelJson.Read - Unreadable profile : " + reason);
}

// Missing or null keeps the default.
const Value* member(const Value& object, const char* name) {
    const Value* value = object.Member(name);
    return value == nullptr || value->IsNull() ? nullptr : value;
}

void defaulted(const char* name) {
    Platform::Log::Warning(
        std::string("PlayerProfileModelJson.Read - Member mistyped or out of range, its default is "
                    "kept : ") +
        name);
}

// A 32-bit integer, also when written with a zero fraction (2.0); nothing for anything else.
std::optional<std::int32_t> integral(const Value& v) {
    if (v.IsInt()) {
        return v.GetInt();
    }
    if (!v.IsNumber()) {
        return std::nullopt;
    }
    double number = v.GetDouble();
    if (!(number >= std::numeric_limits<std::int32_t>::min() &&
          number <= std::numeric_limits<std::int32_t>::max()) ||
        std::trunc(number) != number) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

} // namespace

std::optional<std::string> PlayerProfileModelJson::Write(const PlayerProfileModel& model) {
    if (!std::isfinite(model.SoundVolume)) {
        return std::nullopt;
    }
    // The shortest text that reads back as the same float: 0.7 rather than 0.699999988079071.
    char volume[32];
    auto [end, ec] = std::to_chars(volume, volume + sizeof volume, model.SoundVolume);
    if (ec != std::errc()) {
        return std::nullopt;
    }

    Platform::JsonWriter w;
    w.StartObject();
    w.Key("CurrentHandicapLevel");
    w.Int(model.CurrentHandicapLevel);
    w.Key("PlayRandomAnimations");
    w.Bool(model.PlayRandomAnimations);
    w.Key("SelectedAnimation");
    w.Int(model.SelectedAnimation);
    w.Key("UseAutoWin");
    w.Bool(model.UseAutoWin);
    w.Key("SoundVolume");
    w.RawValue(std::string_view(volume, static_cast<std::size_t>(end - volume)));
    w.Key("UnlockedAnimationsIndex");
    w.StartArray();
    for (std::int32_t index : model.UnlockedAnimationsIndex) {
        w.Int(index);
    }
    w.EndArray();
    // The options come after the original six members, each only once it differs from its
    // default: the profile of a player who never changed one keeps its first form to the byte.
    if (model.FourColourSuits) {
        w.Key("FourColourSuits");
        w.Bool(true);
    }
    if (model.ReduceMotion) {
        w.Key("ReduceMotion");
        w.Bool(*model.ReduceMotion);
    }
    w.EndObject();
    return w.Take();
}

std::optional<PlayerProfileModel> PlayerProfileModelJson::Read(std::string_view text) {
    Platform::JsonReader json;
    if (!json.Parse(text, {MAX_TEXT_BYTES, 8})) {
        warn(json.Error());
        return std::nullopt;
    }
    const Value& document = json.Root();
    if (!document.IsObject()) {
        warn("the text is not an object");
        return std::nullopt;
    }

    // Member by member: one that is mistyped or out of range keeps its default, and the others
    // are kept, so that one bad value never costs the player the unlocked animations or the level.
    PlayerProfileModel model;
    auto readInt = [&](const char* name, std::int32_t& out, std::int32_t lowest) {
        const Value* v = member(document, name);
        if (v == nullptr) {
            return;
        }
        std::optional<std::int32_t> value = integral(*v);
        if (!value || *value < lowest) {
            defaulted(name);
            return;
        }
        out = *value;
    };
    auto readBool = [&](const char* name, bool& out) {
        const Value* v = member(document, name);
        if (v == nullptr) {
            return;
        }
        if (!v->IsBool()) {
            defaulted(name);
            return;
        }
        out = v->GetBool();
    };
    readInt("CurrentHandicapLevel", model.CurrentHandicapLevel, 0);
    readBool("PlayRandomAnimations", model.PlayRandomAnimations);
    readInt("SelectedAnimation", model.SelectedAnimation, -1);
    readBool("UseAutoWin", model.UseAutoWin);
    readBool("FourColourSuits", model.FourColourSuits);
    if (const Value* v = member(document, "ReduceMotion")) {
        if (v->IsBool()) {
            model.ReduceMotion = v->GetBool();
        } else {
            defaulted("ReduceMotion");
        }
    }
    if (const Value* v = member(document, "SoundVolume")) {
        double volume = v->IsNumber() ? v->GetDouble() : NAN;
        if (volume >= 0.0 && volume <= 1.0) {
            model.SoundVolume = static_cast<float>(volume);
        } else {
            defaulted("SoundVolume");
        }
    }
    if (const Value* v = member(document, "UnlockedAnimationsIndex")) {
        if (!v->IsArray()) {
            defaulted("UnlockedAnimationsIndex");
        } else {
            bool dropped = false;
            for (const Value& element : v->Elements()) {
                std::optional<std::int32_t> index = integral(element);
                if (!index || *index < 0 ||
                    std::find(model.UnlockedAnimationsIndex.begin(), model.UnlockedAnimationsIndex.end(),
                              *index) != model.UnlockedAnimationsIndex.end()) {
                    dropped = true;
                    continue;
                }
                model.UnlockedAnimationsIndex.push_back(*index);
            }
            if (dropped) {
                Platform::Log::Warning(
                    "PlayerProfileModelJson.Read - Entries that are not animation indices are left out : "
                    "UnlockedAnimationsIndex");
            }
        }
    }
    return model;
}

} // namespace Quorvel::Model
