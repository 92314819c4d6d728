/*
 * Turns the statistics record into one JSON object and back. Writing puts out the whole record,
 * while reading starts from a record of defaults and overwrites it one member at a time, so a bad
 * value costs only itself. Only a text that does not parse within the limits, or whose top level
 * is not an object, is refused as a whole. Neither direction keeps state between calls.
 */
#include "model/StatisticsModelJson.h"

#include "model/JsonMembers.h"
#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"

namespace Quorvel::Model {
using Value = Platform::JsonValue;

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
    // An absent record is written as null rather than left out, so the key is in the text even
    // before the first win and 0 is not mistaken for "none".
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
    // Gathers the names for a single warning, such as "GamesWon, BestStreak". JsonMembers gets it
    // as its callback, and the RecentGames check below calls it directly.
    auto bad = [&defaulted](const char* name) {
        defaulted += defaulted.empty() ? name : std::string(", ") + name;
    };
    const JsonMembers members(document, bad);
    members.Int("GamesPlayed", model.GamesPlayed, 0);
    members.Int("GamesWon", model.GamesWon, 0);
    members.Int("CurrentStreak", model.CurrentStreak, 0);
    members.Int("BestStreak", model.BestStreak, 0);
    members.Int("FastestWinMilliseconds", model.FastestWinMilliseconds, 0);
    members.Int("FewestWinMoves", model.FewestWinMoves, 0);
    if (const Value* v = members.Find("RecentGames")) {
        bool mistyped = !v->IsArray();
        for (const Value& element : v->Elements()) {
            // An element that is not a boolean is skipped and the rest keep their order: [true, 1,
            // false] reads as true, false, and the member is named once in the warning.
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
