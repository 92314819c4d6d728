#include "model/PlayerProfileModelJson.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "model/JsonMembers.h"
#include "platform/JsonReader.h"
#include "platform/JsonWriter.h"
#include "platform/Log.h"

namespace Quorvel::Model {
namespace {

using Value = Platform::JsonValue;

void warn(const std::string& reason) {
    Platform::Log::Warning("PlayerProfileModelJson.Read - Unreadable profile : " + reason);
}

void defaulted(const char* name) {
    Platform::Log::Warning(
        std::string("PlayerProfileModelJson.Read - Member mistyped or out of range, its default is "
                    "kept : ") +
        name);
}

// --- salvage: the members of a text that does not read as a whole

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skipSpace(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isSpace(text[pos])) {
        ++pos;
    }
    return pos;
}

std::string_view trimmed(std::string_view text) {
    std::size_t begin = skipSpace(text, 0);
    std::size_t end = text.size();
    while (end > begin && isSpace(text[end - 1])) {
        --end;
    }
    return text.substr(begin, end - begin);
}

// Where the value that starts at `pos` ends: at the first ',' or closing bracket outside strings
// and outside the value's own brackets, or at the end of the text. No recursion, so any nesting
// costs nothing but the count.
std::size_t valueEnd(std::string_view text, std::size_t pos) {
    std::size_t depth = 0;
    bool inString = false;
    for (; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (inString) {
            if (c == '\\') {
                ++pos;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            ++depth;
        } else if (c == ']' || c == '}') {
            if (depth == 0) {
                return pos;
            }
            --depth;
        } else if (c == ',' && depth == 0) {
            return pos;
        }
    }
    return pos;
}

// Just past the string that starts at `pos` (its opening quote), or the end of the text.
std::size_t stringEnd(std::string_view text, std::size_t pos) {
    for (++pos; pos < text.size(); ++pos) {
        if (text[pos] == '\\') {
            ++pos;
        } else if (text[pos] == '"') {
            return pos + 1;
        }
    }
    return text.size();
}

bool readsAlone(std::string_view value, unsigned depth) {
    Platform::JsonReader json;
    return !value.empty() && json.Parse(value, {PlayerProfileModelJson::MAX_TEXT_BYTES, depth});
}

// The elements of an array text that read on their own, as an array; an element cut off by the
// end of the text is left out, since it may be a part of a longer one ("1" of "12").
std::string arrayElements(std::string_view array) {
    std::string kept = "[";
    std::size_t pos = 1;
    while (true) {
        pos = skipSpace(array, pos);
        if (pos >= array.size() || array[pos] == ']') {
            break;
        }
        const std::size_t end = valueEnd(array, pos);
        const std::string_view element = trimmed(array.substr(pos, end - pos));
        if (end < array.size() && readsAlone(element, 6)) {
            kept += (kept.size() > 1 ? "," : "") + std::string(element);
        }
        if (end >= array.size() || array[end] == ']') {
            break;
        }
        pos = end + 1;
    }
    return kept + "]";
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
    if (model.WinnableDeals) {
        w.Key("WinnableDeals");
        w.Bool(true);
    }
    if (model.NextDealRule != RuleSetType::Classic3Draw) {
        w.Key("NextDealRule");
        w.Int(static_cast<std::int32_t>(model.NextDealRule));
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
    const JsonMembers members(document, defaulted);
    members.Int("CurrentHandicapLevel", model.CurrentHandicapLevel, 0);
    members.Bool("PlayRandomAnimations", model.PlayRandomAnimations);
    members.Int("SelectedAnimation", model.SelectedAnimation, -1);
    members.Bool("UseAutoWin", model.UseAutoWin);
    members.Bool("FourColourSuits", model.FourColourSuits);
    members.Bool("ReduceMotion", model.ReduceMotion);
    members.Bool("WinnableDeals", model.WinnableDeals);
    std::optional<std::int32_t> rule;
    members.Int("NextDealRule", rule, 0);
    if (rule) {
        // A rule this program does not know deals with the default rule.
        if (IsKnownRuleSetType(static_cast<RuleSetType>(*rule))) {
            model.NextDealRule = static_cast<RuleSetType>(*rule);
        } else {
            members.Mistyped("NextDealRule");
        }
    }
    if (const Value* v = members.Find("SoundVolume")) {
        double volume = v->IsNumber() ? v->GetDouble() : NAN;
        if (volume >= 0.0 && volume <= 1.0) {
            model.SoundVolume = static_cast<float>(volume);
        } else {
            defaulted("SoundVolume");
        }
    }
    if (const Value* v = members.Find("UnlockedAnimationsIndex")) {
        if (!v->IsArray()) {
            defaulted("UnlockedAnimationsIndex");
        } else {
            bool dropped = false;
            for (const Value& element : v->Elements()) {
                std::optional<std::int32_t> index = JsonIntegral(element);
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

PlayerProfileModel PlayerProfileModelJson::Salvage(std::string_view text) {
    if (text.size() > MAX_TEXT_BYTES) {
        return PlayerProfileModel();
    }
    // The members whose key and value read on their own, put together again as one object that
    // Read takes member by member.
    std::string rebuilt = "{";
    int members = 0;
    std::size_t pos = skipSpace(text, 0);
    if (pos < text.size() && text[pos] == '{') {
        pos = skipSpace(text, pos + 1);
        while (pos < text.size() && text[pos] == '"') {
            const std::size_t keyEnd = stringEnd(text, pos);
            const std::size_t colon = skipSpace(text, keyEnd);
            if (colon >= text.size() || text[colon] != ':') {
                break;
            }
            const std::string_view key = text.substr(pos, keyEnd - pos);
            const std::size_t start = skipSpace(text, colon + 1);
            const std::size_t end = valueEnd(text, start);
            std::string value(trimmed(text.substr(start, end - start)));
            if (!readsAlone(value, 7) && !value.empty() && value.front() == '[') {
                value = arrayElements(value);
            }
            if (readsAlone(key, 1) && readsAlone(value, 7)) {
                rebuilt += (members > 0 ? "," : "") + std::string(key) + ":" + value;
                ++members;
            }
            if (end >= text.size() || text[end] != ',') {
                break;
            }
            pos = skipSpace(text, end + 1);
        }
    }
    rebuilt += "}";
    Platform::Log::Warning("PlayerProfileModelJson.Salvage - Members read from the unreadable profile : " +
                           std::to_string(members));
    return Read(rebuilt).value_or(PlayerProfileModel());
}

} // namespace Quorvel::Model
