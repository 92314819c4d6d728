#include "model/PlayerProfileModelJson.h"

#include <charconv>
#include <cmath>
#include <limits>

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include "platform/JsonReader.h"
#include "platform/Log.h"

namespace Quorvel::Model {
namespace {

using Value = rapidjson::Value;

void warn(const std::string& reason) {
    Platform::Log::Warning("PlayerProfileModelJson.Read - Unreadable profile : " + reason);
}

// Missing or null keeps the default; any other type than the expected one fails.
const Value* member(const Value& object, const char* name) {
    auto it = object.FindMember(name);
    return it == object.MemberEnd() || it->value.IsNull() ? nullptr : &it->value;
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

    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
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
    w.RawValue(volume, static_cast<std::size_t>(end - volume), rapidjson::kNumberType);
    w.Key("UnlockedAnimationsIndex");
    w.StartArray();
    for (std::int32_t index : model.UnlockedAnimationsIndex) {
        w.Int(index);
    }
    w.EndArray();
    w.EndObject();
    return std::string(buffer.GetString(), buffer.GetSize());
}

std::optional<PlayerProfileModel> PlayerProfileModelJson::Read(std::string_view text) {
    rapidjson::Document document;
    std::string error;
    if (!Platform::JsonReader::Parse(text, document, {MAX_TEXT_BYTES, 8}, error)) {
        warn(error);
        return std::nullopt;
    }
    if (!document.IsObject()) {
        warn("the text is not an object");
        return std::nullopt;
    }

    PlayerProfileModel model;
    auto readInt = [&](const char* name, std::int32_t& out) {
        const Value* v = member(document, name);
        if (v != nullptr && !v->IsInt()) {
            warn(std::string(name) + " is not a 32-bit integer");
            return false;
        }
        if (v != nullptr) {
            out = v->GetInt();
        }
        return true;
    };
    auto readBool = [&](const char* name, bool& out) {
        const Value* v = member(document, name);
        if (v != nullptr && !v->IsBool()) {
            warn(std::string(name) + " is not true or false");
            return false;
        }
        if (v != nullptr) {
            out = v->GetBool();
        }
        return true;
    };
    if (!readInt("CurrentHandicapLevel", model.CurrentHandicapLevel) ||
        !readBool("PlayRandomAnimations", model.PlayRandomAnimations) ||
        !readInt("SelectedAnimation", model.SelectedAnimation) || !readBool("UseAutoWin", model.UseAutoWin)) {
        return std::nullopt;
    }
    if (const Value* v = member(document, "SoundVolume")) {
        // A number beyond the float range cannot be converted safely.
        double volume = v->IsNumber() ? v->GetDouble() : NAN;
        if (!(std::fabs(volume) <= std::numeric_limits<float>::max())) {
            warn("SoundVolume is not a number within the float range");
            return std::nullopt;
        }
        model.SoundVolume = static_cast<float>(volume);
    }
    if (const Value* v = member(document, "UnlockedAnimationsIndex")) {
        if (!v->IsArray()) {
            warn("UnlockedAnimationsIndex is not an array");
            return std::nullopt;
        }
        for (const Value& element : v->GetArray()) {
            if (!element.IsInt()) {
                warn("UnlockedAnimationsIndex holds something else than 32-bit integers");
                return std::nullopt;
            }
            model.UnlockedAnimationsIndex.push_back(element.GetInt());
        }
    }
    return model;
}

} // namespace Quorvel::Model
