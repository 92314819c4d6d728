#include "model/StatisticsModelJson.h"

#include <cmath>
#include <limits>

#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"

namespace Quorvel::Model {
namespace {

using Value = Platform::JsonValue;

const Value* member(const Value& object, const char* name) {
    const Value* value = object.Member(name);
    return value == nullptr || value->IsNull() ? nullptr : value;
}

// A 32-bit integer of 0 or more, also when written with a zero fraction.
std::optional<std::int32_t> count(const Value& v) {
    if (v.IsInt()) {
        return v.GetInt() >= 0 ? std::optional<std::int32_t>(v.GetInt()) : std::nullopt;
    }
    double number = v.GetDouble();
    if (!v.IsNumber() || !(number >= 0.0 && number <= std::numeric_limits<std::int32_t>::max()) ||
        std::trunc(number) != number) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(number);
}

} // namespace

std::string StatisticsModelJson::Write(const StatisticsModel& model) {
    Platform::JsonWriter w;
    w.StartObject();
    w.Key("GamesPlayed");
    w.Int(model.GamesPlayed);
    w.Key("GamesWon");
    w.Int(model.GamesWon);
    w.Key("CurrentStreak");
    w.Int(model.CurrentStreak);
    w.Key("BestStreak");
    w.Int(model.BestStreak);
    w.Key("FastestWinMilliseconds");
    if (model.FastestWinMilliseconds) {
        w.Int(*model.FastestWinMilliseconds);
    } else {
        w.Null();
    }
    w.Key("FewestWinMoves");
    if (model.FewestWinMoves) {
        w.Int(*model.FewestWinMoves);
    } else {
        w.Null();
    }
    w.Key("RecentGames");
    w.StartArray();
    for (bool won : model.RecentGames) {
        w.Bool(won);
    }
    w.EndArray();
    w.EndObject();
    return w.Take();
}

std::optional<StatisticsModel> StatisticsModelJson::Read(std::string_view text) {
    Platform::JsonReader json;
    if (!json.Parse(text, {MAX_TEXT_BYTES, 4})) {
        Platform::Log::Warning("StatisticsModelJson.Read - Unreadable statistics : " + json.Error());
        return std::nullopt;
    }
    const Value& document = json.Root();
    if (!document.IsObject()) {
        Platform::Log::Warning(
            "StatisticsModelJson.Read - Unreadable statistics : the text is not an object");
        return std::nullopt;
    }

    // One bad member never costs the player the others.
    StatisticsModel model;
    std::string defaulted;
    auto bad = [&defaulted](const char* name) {
        defaulted += defaulted.empty() ? name : std::string(", ") + name;
    };
    auto readCount = [&](const char* name, auto& out) {
        const Value* v = member(document, name);
        if (v == nullptr) {
            return;
        }
        if (std::optional<std::int32_t> value = count(*v)) {
            out = *value;
        } else {
            bad(name);
        }
    };
    readCount("GamesPlayed", model.GamesPlayed);
    readCount("GamesWon", model.GamesWon);
    readCount("CurrentStreak", model.CurrentStreak);
    readCount("BestStreak", model.BestStreak);
    readCount("FastestWinMilliseconds", model.FastestWinMilliseconds);
    readCount("FewestWinMoves", model.FewestWinMoves);
    if (const Value* v = member(document, "RecentGames")) {
        bool mistyped = !v->IsArray();
        for (const Value& element : v->Elements()) {
            if (!element.IsBool()) {
                mistyped = true;
                continue;
            }
            model.RecentGames.push_back(element.GetBool());
        }
        if (mistyped) {
            bad("RecentGames");
        }
    }
    if (!defaulted.empty()) {
        Platform::Log::Warning(
            "StatisticsModelJson.Read - Members mistyped or out of range, their defaults are kept : " +
            defaulted);
    }
    return model;
}

} // namespace Quorvel::Model
